#!/usr/bin/env python3
"""Expected texts of the segment-row table in tests/core/segment_rows_test.cpp.

Every row of the four segment tables is evaluated here once more, outside the program and
independently of its code: the tabulated decimal coefficients and the entry text are read as the
exact rationals they spell (fractions.Fraction), the polynomial is summed exactly, and the value is
floored to the step the partner box shows (thousandths of a millivolt or an ohm, hundredths of a
degree). Entries are picked where the exact value lies at least MARGIN of a step away from a cut
line, so that the program's double arithmetic, in whatever order, must land on the same digit.

The rows that invert the forward table (E, T, N and B at their low end, BA1 above 63.986 ohms) are
evaluated by their rule: the temperature at which the forward rows give the entry, found here by
bisection over rationals, rounded to 1e-6 degrees, then floored to hundredths.

Each row has a round entry near the row's inner edge farthest from zero, and the entry of largest
magnitude inside it, on the entry box's own grid (both ends where the row spans zero): a
coefficient on a high power weighs most there, while near zero its change lies below the last
digit shown. Each of those end entries is also evaluated in doubles in the prescribed order, which
must give the exact digit. The values that come with the tables (range ends, seams, samples, and
the values of the rows that invert the forward table) are all checked against the evaluation here
first.
Seams and range ends are evaluated where they stand; where one lies closer to a cut line than
MARGIN, the double evaluation in the prescribed order (Python floats are IEEE doubles, no fused
multiply-add) gives the digit, and the case is marked.

Run:  python3 tests/tools/segment_rows.py           prints the generated block
      python3 tests/tools/segment_rows.py --check   compares it with the test file
      python3 tests/tools/segment_rows.py --write   writes it into the test file
"""

import difflib
import math
import pathlib
import sys
from fractions import Fraction as F

MARGIN = F(1, 1000)  # of a step, at least, between an inside entry's exact value and a cut line

# ---------------------------------------------------------------------------------------------
# The segment tables, as tabulated: shortest decimals of the stored doubles.

TC_FORWARD = [  # type, row, tested condition, unit, c0 .. c6
    ("S", 1, "t < 630.74", "µV", "0 5.399578 0.01251977 -2.244822e-05 2.845216e-08 -2.244058e-11 8.505417e-15"),
    ("S", 2, "630.74 ≤ t < 1130", "µV", "-298.2448 8.237553 0.001645391 0 0 0 0"),
    ("S", 3, "1130 ≤ t < 1465", "mV", "1.8490075 0.0021845 7.3816e-06 -1.8247e-09 0 0 0"),
    ("S", 4, "1465 ≤ t", "mV", "-16.01385974 0.0375605772 -1.597835e-05 3.318903e-09 0 0 0"),
    ("R", 1, "t < 40", "mV", "2.77777777777102e-05 0.00529722222222221 1.42222222222218e-05 -2.22222222222268e-08"),
    ("R", 2, "40 ≤ t < 650", "mV", "-0.0235368000000001 0.00609699333333334 7.68599999999998e-06 -3.75833333333331e-09"),
    ("R", 3, "650 ≤ t < 1100", "mV", "-0.275699999999998 0.00810799999999999 2.89555555555557e-06 -2.22222222222228e-10"),
    ("R", 4, "1100 ≤ t < 1550", "mV", "1.476600000001 0.0028868333333309 8.07500000000196e-06 -1.93333333333386e-09"),
    ("R", 5, "1550 ≤ t ≤ 1775.1", "mV", "51.2931666666607 -0.089818999999989 6.55433333333266e-05 -1.37999999999986e-08"),
    ("B", 1, "50 < t < 200", "mV", "-6.93889390390723e-18 -0.000256666666666667 6e-06 -1.33333333333335e-09"),
    ("B", 2, "200 ≤ t < 500", "mV", "-0.00299999999999892 -0.000218333333333344 5.75000000000003e-06 -6.66666666666698e-10"),
    ("B", 3, "500 ≤ t < 1000", "mV", "0.00637499999999899 -0.000301666666666664 5.9625e-06 -8.33333333333333e-10"),
    ("B", 4, "1000 ≤ t < 1400", "mV", "1.27000000000057 -0.00356333333333469 8.80000000000108e-06 -1.66666666666695e-09"),
    ("B", 5, "1400 ≤ t ≤ 1820", "mV", "4.81196296296259 -0.0108840476190469 1.38515873015869e-05 -2.83068783068774e-09"),
    ("K", 1, "-150 ≤ t < 30", "mV", "0.000457592560833849 0.039486259265611 2.85590426646835e-05 -1.07662112464053e-07"),
    ("K", 2, "30 ≤ t < 145", "mV", "0.000727729072398839 0.0393833196011504 2.67484761970061e-05 -1.1130617748265e-07"),
    ("K", 3, "145 ≤ t < 710", "mV", "0.439875820310317 0.036346198761789 1.18210143821317e-05 -7.41693981845543e-09"),
    ("K", 4, "710 ≤ t < 1170", "mV", "-2.57400696554797 0.0483802672685643 -4.14116859240441e-06 -3.96183219104784e-10"),
    ("K", 5, "1170 ≤ t ≤ 1372", "mV", "-11.6919999999876 0.0681933333333038 -1.79999999999765e-05 2.66666666666045e-09"),
    ("N", 1, "-200 ≤ t < 100", "mV", "0 0.0266666666666667 1.835e-05 -7.61666666666667e-08"),
    ("N", 2, "100 ≤ t ≤ 700", "mV", "-0.0482499999999959 0.0263925 1.9275e-05 -9.75000000000004e-09"),
    ("N", 3, "700 < t ≤ 1372", "mV", "-1.59612499999993 0.0337137499999997 7.51250000000029e-06 -3.3750000000001e-09"),
    ("E", 1, "-270 ≤ t < 0", "mV", "1.77635683940025e-15 0.0577759259259259 3.87654320987656e-05 -1.49291266575217e-07"),
    ("E", 2, "0 ≤ t ≤ 300", "mV", "0 0.058375 5.26499999999996e-05 -4.49999999999993e-08"),
    ("E", 3, "300 < t ≤ 600", "mV", "-0.599999999999991 0.064485 3.14500000000001e-05 -2e-08"),
    ("E", 4, "600 < t ≤ 1000", "mV", "-3.39964957264949 0.0789749287749286 6.49572649572652e-06 -5.69800569800564e-09"),
    ("J", 1, "-210 ≤ t < 0", "mV", "0 0.0498833333333333 1.82653061224489e-05 -1.70068027210884e-07"),
    ("J", 2, "0 ≤ t ≤ 300", "mV", "0 0.0508083333333334 2.21999999999998e-05 -3.38333333333329e-08"),
    ("J", 3, "300 < t ≤ 900", "mV", "0.261437499999982 0.0535256250000001 -1.99375000000023e-06 6.93750000000013e-09"),
    ("J", 4, "900 < t ≤ 1200", "mV", "-39.7069999999989 0.162509999999997 -9.13499999999969e-05 2.6499999999999e-08"),
    ("T", 1, "-270 ≤ t < 0", "mV", "0 0.0384611111111111 4.06790123456791e-05 -5.89849108367625e-08"),
    ("T", 2, "0 ≤ t ≤ 200", "mV", "0 0.0384539194139194 4.67017268445844e-05 -3.38566195709064e-08"),
    ("T", 3, "200 < t ≤ 400", "mV", "-0.142216640502277 0.0404123600209306 3.70792778649951e-05 -1.69283097854559e-08"),
]

TC_REVERSE = [  # type, row, tested interval, c0 .. c3
    ("S", 1, "-0.236 ≤ E ≤ 0", "0.0629803560072862 185.291851801793 -78.4006957055407 149.685016996658"),
    ("S", 2, "0 < E ≤ 0.645", "0.0902270838377605 182.238669673273 -56.9284140950091 22.2251859851567"),
    ("S", 3, "0.645 < E ≤ 1.44", "1.12446115049167 170.184105648501 -29.7411762378175 5.18044824999773"),
    ("S", 4, "1.44 < E ≤ 2.323", "10.8584054636497 146.997715291139 -12.8335866550897 1.34888417343551"),
    ("S", 5, "2.323 < E ≤ 5.648", "28.7682896323391 125.798710348981 -4.41474567880393 0.233882373225589"),
    ("S", 6, "5.648 < E ≤ 8.225", "55.1364678745945 110.532710570377 -1.20935238910765 -0.00437082191570801"),
    ("S", 7, "8.225 < E ≤ 12.55", "9.3530498375778 126.804950377603 -3.15545804040972 0.073913978142458"),
    ("S", 8, "12.55 < E ≤ 16.116", "-188.292468260211 170.246503589216 -6.3531920920409 0.152958253737563"),
    ("S", 9, "16.116 < E ≤ 19.168", "765.156129886646 -19.391546769077 6.21556895234076 -0.124693976514192"),
    ("R", 1, "-0.227 ≤ E < 0.054", "0.0555888111841953 192.245832187956 -46.4711892550589 355.236281782844"),
    ("R", 2, "0.054 ≤ E < 1.558", "0.533190902111754 177.588610669249 -42.6927542941141 9.62882481356214"),
    ("R", 3, "1.558 ≤ E < 3.512", "18.3930182563147 136.239605538993 -9.677997436979 0.750350108137922"),
    ("R", 4, "3.512 ≤ E < 5.697", "49.2818633391659 110.088234746946 -2.18644430707332 0.0243821740927448"),
    ("R", 5, "5.697 ≤ E < 8.073", "56.8024137655877 107.414289122831 -1.95701632441528 0.0258242830003273"),
    ("R", 6, "8.073 ≤ E < 10.638", "33.0577058073092 116.091752352076 -3.02212881072796 0.0697446950605028"),
    ("R", 7, "10.638 ≤ E < 14.77", "38.3002077619853 114.030087325653 -2.7550254152722 0.058499461184579"),
    ("R", 8, "14.77 ≤ E < 18.988", "50.8973031223895 110.681622032578 -2.48293644401943 0.0515173274472534"),
    ("R", 9, "18.988 ≤ E ≤ 21.192", "-3515.88443898132 666.84825816875 -31.3824665954715 0.551932154705221"),
    ("B", 1, "0.001 ≤ E < 0.431", "46.8448128517422 1587.92472267604 -5178.83345627893 6629.59135946736"),
    ("B", 2, "0.431 ≤ E < 1.792", "141.7347494395 423.838260835108 -143.303857619447 27.6186039041916"),
    ("B", 3, "1.792 ≤ E < 3.597", "233.993303136017 248.135413682657 -28.0678895804452 1.99518101387744"),
    ("B", 4, "3.597 ≤ E < 8.397", "333.779605091326 172.839873138108 -8.71739886671397 0.303248961047283"),
    ("B", 5, "8.397 ≤ E ≤ 13.82", "402.656409496679 145.931220700179 -5.18945780035202 0.148404566006284"),
    ("K", 1, "-4.917 ≤ E ≤ 0", "0.0240434213328884 26.2710639708619 0.356858832334914 0.247960236279177"),
    ("K", 2, "0 < E ≤ 14.292", "3.53015791911179 22.3766403730334 0.327280085110536 -0.0137662174733864"),
    ("K", 3, "14.292 < E ≤ 39.31", "-9.75175320752217 26.9540182710066 -0.159263782257642 0.00241713450259912"),
    ("K", 4, "39.31 < E ≤ 54.873", "-182.989244812139 37.6538961397386 -0.363400918601874 0.00352901531444244"),
    ("N", 1, "-3.99 ≤ E ≤ 2.774", "0 34.6889021129162 -1.29740354070111 0.644453932003842"),
    ("N", 2, "2.774 < E ≤ 24.527", "5.87802617923535 35.1550829350514 -0.46228602109939 0.00745332968339824"),
    ("N", 3, "24.527 < E ≤ 39.31", "51.371218106474 28.2589197134898 -0.107759248310438 0.00137903546678839"),
    ("N", 4, "39.31 < E ≤ 50.084", "13.4662321482938 31.3109829720849 -0.190417975976889 0.00213239808966014"),
    ("E", 1, "-9.835 ≤ E ≤ 0", "12.1945648488567 42.0904927127957 7.13819487917978 0.587285979515037"),
    ("E", 2, "0 < E ≤ 21.036", "0 16.9110249772223 -0.191510745726673 0.00311597749221165"),
    ("E", 3, "21.036 < E ≤ 45.093", "14.0168933922739 14.5880397290788 -0.0575991657792931 0.000493892248601194"),
    ("E", 4, "45.093 < E ≤ 76.373", "35.7876286789812 12.9952016731249 -0.0191657752204451 0.000187488341387126"),
    ("J", 1, "-8.095 ≤ E ≤ 0", "0 23.2183068092823 1.40123081267386 0.214662069031554"),
    ("J", 2, "0 < E ≤ 16.327", "0 19.6134977060946 -0.141658862128556 0.00402833975124123"),
    ("J", 3, "16.327 < E ≤ 51.877", "-10.7325989595108 19.4836906487777 -0.0233174071113501 -0.000266956422527221"),
    ("J", 4, "51.877 < E ≤ 69.553", "606.187627900869 -10.1352486841583 0.410425019548991 -0.00204098106792596"),
    ("T", 1, "-6.258 ≤ E ≤ 0", "1.13686837721616e-13 55.8592753845185 15.1036232135143 2.08883088895948"),
    ("T", 2, "0 < E ≤ 9.288", "0 25.7402098321413 -0.632799430332946 0.0193630638502267"),
    ("T", 3, "9.288 < E ≤ 20.872", "9.30900209134268 22.5527689168355 -0.244930119851635 0.00293324285734567"),
]

RTD_FORWARD = [  # type, row, tested interval, c0 .. c3
    ("Pt10", 1, "-200 ≤ t ≤ 0", "10 0.0566007497411296 0.000319347078587376 1.30671664940864e-06"),
    ("Pt10", 2, "0 < t < 300", "9.99952380952381 0.0391074603174602 -5.99047619047506e-06 6.34920634916454e-10"),
    ("Pt10", 3, "300 ≤ t < 650", "10.013 0.0389866666666669 -5.55000000000053e-06 -1.66666666666319e-10"),
    ("Pt10", 4, "650 ≤ t ≤ 850", "10.6489705882363 0.0364147198879509 -2.12941176470001e-06 -1.65266106442847e-09"),
    ("Pt100", 1, "-200 ≤ t < 0", "100.001 0.391534523809524 -3.75416666666667e-05 2.08928571428571e-07"),
    ("Pt100", 2, "0 ≤ t ≤ 300", "100 0.3909 -5.79999999999973e-05 -6.05980555216471e-21"),
    ("Pt100", 3, "300 < t ≤ 500", "99.6119523809506 0.393847117794501 -6.53508771930227e-05 6.26566416043593e-09"),
    ("Pt100", 4, "500 < t ≤ 660", "99.9299999999872 0.391100000000069 -5.80000000001236e-05 7.27176666259766e-20"),
    ("Pt1000", 1, "-200 ≤ t < 0", "1000 3.91651282051282 -0.000360643642072201 2.13396127681846e-06"),
    ("Pt1000", 2, "0 ≤ t ≤ 150", "1000 3.90815311355311 -0.000575949764521002 4.18628989931686e-09"),
    ("Pt1000", 3, "150 ≤ t ≤ 760", "1000.02 3.90808333333334 -0.000576750000000015 -8.33333333308697e-10"),
    ("Cu10", 1, "-50 ≤ t ≤ 0", "10.001 0.042944761904762 1.90476190476615e-06 7.61904761905377e-08"),
    ("Cu10", 2, "0 < t ≤ 150", "10 0.0429066666666667 -2.40000000000032e-06 1.33333333333348e-08"),
    ("Cu50", 1, "-50 ≤ t ≤ 150", "50 0.214442666666667 -1.10400000000014e-05 6.61333333333629e-08"),
    ("Cu100", 1, "-50 ≤ t ≤ 150", "100 0.428949333333334 -2.14399999999992e-05 1.19466666666648e-07"),
    ("BA1", 1, "-200 ≤ t ≤ 100", "46 0.182155 -2.88000000000006e-05 5.84999999999961e-08"),
    ("BA1", 2, "100 ≤ t ≤ 650", "46.0007159090909 0.182539772727273 -2.68670454545472e-05 -2.27272727256489e-11"),
    ("BA2", 1, "-200 ≤ t ≤ 0", "100 0.397662271062271 -3.67268445839864e-05 2.1480900052329e-07"),
    ("BA2", 2, "0 ≤ t ≤ 650", "100 0.3968425 -5.84624999999983e-05 -1.49011611938477e-21"),
    ("G53", 1, "-50 ≤ t ≤ 50", "53 0.227353333333333 -1.15999999999995e-05 5.86666666666982e-08"),
    ("G53", 2, "50 ≤ t ≤ 150", "52.9964285714285 0.227449761904765 -1.26190476190858e-05 6.90476190477503e-08"),
    ("Pt500", 1, "-200 ≤ t ≤ 0", "500 1.95823443223443 -0.000180588697017268 1.06619570905286e-06"),
    ("Pt500", 2, "0 < t ≤ 850", "500 1.95415 -0.000288749999999998 -2.98023223876953e-21"),
    ("Pt800", 1, "-200 ≤ t ≤ 0", "800 3.13320549450549 -0.00028860675039249 1.70682888540024e-06"),
    ("Pt800", 2, "0 < t ≤ 850", "800 3.12664 -0.000461999999999991 -7.94728597005208e-21"),
]

RTD_REVERSE = [  # type, row, tested interval, c0 .. c3
    ("Pt10", 1, "0 < R ≤ 10", "-242.094328919361 22.2674785184924 0.25457656293901 -0.00603811255946385"),
    ("Pt10", 2, "10 < R ≤ 39.048", "-246.737397862849 23.8531245717853 0.0742642413121782 0.000790330882710786"),
    ("Pt100", 1, "18.52 ≤ R < 100", "-242.122161847145 2.23113374777025 0.0024361148737526 -5.35236166740612e-06"),
    ("Pt100", 2, "100 ≤ R ≤ 332.791", "-247.204961639428 2.39487177657946 0.000679104634184795 9.26737639633362e-07"),
    ("Pt1000", 1, "185.2 ≤ R < 1000", "-242.070335877359 0.222692391126386 2.52125949228855e-05 -5.83465017191313e-09"),
    ("Pt1000", 2, "1000 ≤ R ≤ 3636.666", "-247.277250588464 0.23957827427883 6.78028162990922e-06 9.18694679724857e-10"),
    ("Cu10", 1, "7.848 ≤ R ≤ 16.427", "-226.58509646139 21.6328864501193 0.139778406340891 -0.00372160867389126"),
    ("Cu50", 1, "39.242 ≤ R ≤ 116.427", "-226.541356984027 4.32159109741985 0.00572179657518335 -3.07415145993922e-05"),
    ("Cu100", 1, "78.484 ≤ R ≤ 164.27", "-226.961765841071 2.17330029553174 0.00130993122629468 -3.46757597504927e-06"),
    ("BA1", 1, "7.949 ≤ R ≤ 63.986", "-238.731882419763 4.78510787650211 0.0114601111292895 -5.78683636980256e-05"),
    ("BA1", 2, "63.986 ≤ R ≤ 153.294", None),  # the inverse of BA1 forward row 2
    ("BA2", 1, "17.28 ≤ R ≤ 100", "-238.73657333427 2.20159098263896 0.00241791101690479 -5.60163509867378e-06"),
    ("BA2", 2, "100 ≤ R ≤ 333.247", "-244.64543899632 2.38139109260964 0.000539734787083934 1.10898186451576e-06"),
    ("G53", 1, "41.596 ≤ R ≤ 64.346", "-227.177516918396 4.11441214821582 0.00437470923052309 -2.13255584514831e-05"),
    ("G53", 2, "64.346 < R ≤ 87.063", "-226.211185571907 4.06765098053205 0.00515082350664828 -2.57203959700751e-05"),
    ("Pt500", 1, "92.6 ≤ R ≤ 500", "-242.064604597882 0.445285302170009 0.000101308538463639 -4.72414488242593e-08"),
    ("Pt500", 2, "500 < R < 1568.54", "-248.296816851137 0.483238037155185 2.20324004930707e-05 9.35758520221629e-09"),
    ("Pt500", 3, "1568.54 ≤ R ≤ 1952.405", "-283.796104242662 0.553403437387206 -2.45733243162679e-05 1.9752980819884e-08"),
    ("Pt800", 1, "148.16 ≤ R < 800", "-242.064324771316 0.27830005438907 3.95841761798876e-05 -1.15421708888049e-08"),
    ("Pt800", 2, "800 ≤ R ≤ 2509.664", "-248.296816851137 0.302023773221991 8.60640644260595e-06 2.28456669975978e-09"),
    ("Pt800", 3, "2509.664 < R ≤ 3123.849", "-283.765838703044 0.345822807011443 -9.57566885989156e-06 4.81930701516526e-09"),
]

# Accepted ranges, both ends accepted except Pt10's 0 ohms. Thermocouple temperatures are read as
# whole degrees, so the temperature range is given in whole degrees.
TC_WHOLE_DEGREES = {"S": (-50, 1799), "R": (-50, 1775), "B": (0, 1820), "K": (-150, 1372),
                    "N": (-200, 1372), "E": (-270, 1000), "J": (-210, 1200), "T": (-270, 400)}
TC_EMF = {"S": ("-0.236", "19.168"), "R": ("-0.227", "21.192"), "B": ("0", "13.82"),
          "K": ("-4.917", "54.873"), "N": ("-3.99", "50.084"), "E": ("-9.835", "76.373"),
          "J": ("-8.095", "69.553"), "T": ("-6.258", "20.872")}
RTD_DEGREES = {"Pt10": (-200, 850), "Pt100": (-200, 660), "Pt1000": (-200, 760),
               "Cu10": (-50, 150), "Cu50": (-50, 150), "Cu100": (-50, 150), "BA1": (-200, 650),
               "BA2": (-200, 650), "G53": (-50, 150), "Pt500": (-200, 850), "Pt800": (-200, 850)}
RTD_OHMS = {"Pt10": ("0", "39.048"), "Pt100": ("0", "332.791"), "Pt1000": ("0", "3636.666"),
            "Cu10": ("0", "16.427"), "Cu50": ("0", "116.427"), "Cu100": ("0", "164.27"),
            "BA1": ("0", "153.294"), "BA2": ("0", "333.247"), "G53": ("0", "87.063"),
            "Pt500": ("0", "1952.405"), "Pt800": ("0", "3123.849")}

# ---------------------------------------------------------------------------------------------
# Rows.


class Row:
    def __init__(self, direction, sensor, number, condition, coefficients, unit="mV"):
        self.direction = direction
        self.sensor = sensor
        self.number = number
        self.condition = condition
        self.texts = coefficients.split() if coefficients else None
        self.c = [F(x) for x in self.texts] if coefficients else None
        self.microvolts = unit == "µV"
        self.lo, self.lo_closed, self.hi, self.hi_closed = parse_interval(condition)
        self.inverse = None  # set for the rows that invert the forward table

    def label(self):
        return f"{self.number} ({self.condition})"

    def holds(self, x):
        above = self.lo is None or (x >= self.lo if self.lo_closed else x > self.lo)
        below = self.hi is None or (x <= self.hi if self.hi_closed else x < self.hi)
        return above and below

    # The exact value, in the unit of the partner box.
    def exact(self, x):
        if self.inverse:
            return self.inverse(x)
        s = sum(ck * x**k for k, ck in enumerate(self.c))
        if self.microvolts:
            s /= 1000
        if self.direction is MV_TO_C and self.sensor == "S" and self.number == 2:
            s += F(1, 10)  # a separate last step after the cubic
        return s

    # The value's whole number of steps, evaluated in doubles in the prescribed order.
    def double_steps(self, x):
        c = [float(t) for t in self.texts]
        x = float(x)
        if self.direction is C_TO_MV:
            s = c[0]
            for k in range(1, len(c)):
                term = c[k] * x
                for _ in range(1, k):
                    term = term * x
                s = s + term
            return math.floor(s) if self.microvolts else math.floor(s * 1000.0)
        if self.direction is MV_TO_C:
            s = c[1] * x + c[0]
            s = s + (c[2] * x) * x
            s = s + ((c[3] * x) * x) * x
            if self.sensor == "S" and self.number == 2:
                s = s + 0.1
            return math.floor(s * 100.0)
        p = (x * c[2]) * x
        q = x * c[1] + c[0]
        y = (p + q) + ((x * c[3]) * x) * x
        return math.floor(y * (1000.0 if self.direction is C_TO_OHM else 100.0))


def require(condition, what):
    if not condition:
        raise SystemExit(f"segment_rows.py: check failed: {what}")


def parse_interval(text):
    """'a ≤ x < b', 'x < b', 'a ≤ x' ... as (lo, lo_closed, hi, hi_closed); None for no bound."""
    words = text.split()
    at = next(i for i, w in enumerate(words) if w in ("t", "E", "R"))
    lo = hi = None
    lo_closed = hi_closed = False
    if at == 2:
        lo, lo_closed = F(words[0]), words[1] == "≤"
    if at + 2 < len(words):
        hi, hi_closed = F(words[at + 2]), words[at + 1] == "≤"
    return lo, lo_closed, hi, hi_closed


class Direction:
    def __init__(self, label, box, step, decimals, shown_decimals):
        self.label = label
        self.box = box
        self.step = step
        self.decimals = decimals
        self.shown_decimals = shown_decimals


C_TO_MV = Direction("°C→mV", "kTcCelsius", F(1, 1000), 3, 3)
MV_TO_C = Direction("mV→°C", "kTcEmf", F(1, 100), 2, 2)
C_TO_OHM = Direction("°C→Ω", "kRtdCelsius", F(1, 1000), 3, 3)
OHM_TO_C = Direction("Ω→°C", "kRtdOhms", F(1, 100), 2, 3)
DIRECTIONS = [C_TO_MV, MV_TO_C, C_TO_OHM, OHM_TO_C]

ROWS = {C_TO_MV: [Row(C_TO_MV, s, n, cond, c, unit) for s, n, cond, unit, c in TC_FORWARD],
        MV_TO_C: [Row(MV_TO_C, s, n, cond, c) for s, n, cond, c in TC_REVERSE],
        C_TO_OHM: [Row(C_TO_OHM, s, n, cond, c) for s, n, cond, c in RTD_FORWARD],
        OHM_TO_C: [Row(OHM_TO_C, s, n, cond, c) for s, n, cond, c in RTD_REVERSE]}


def rows_of(direction, sensor):
    return [r for r in ROWS[direction] if r.sensor == sensor]


def row(direction, sensor, number):
    return rows_of(direction, sensor)[number - 1]


def entry_range(direction, sensor):
    if direction is C_TO_MV:
        return tuple(F(v) for v in TC_WHOLE_DEGREES[sensor])
    if direction is MV_TO_C:
        return tuple(F(v) for v in TC_EMF[sensor])
    if direction is C_TO_OHM:
        return tuple(F(v) for v in RTD_DEGREES[sensor])
    return tuple(F(v) for v in RTD_OHMS[sensor])


# ---------------------------------------------------------------------------------------------
# The rows that invert the forward table: the root of the forward rows, each on its own interval
# and extended beyond the outer ones, over a search span; clamped to the accepted temperatures,
# rounded to 1e-6 degrees.


def bisect(f, target, lo, hi, steps=90):
    if not f(lo) < target:
        return lo
    if not target <= f(hi):
        return hi
    for _ in range(steps):
        mid = (lo + hi) / 2
        if f(mid) < target:
            lo = mid
        else:
            hi = mid
    return hi


def forward_piecewise(rows):
    def f(t):
        for r in rows:
            if r.holds(t):
                return r.exact(t)
        return (rows[0] if t < rows[0].hi else rows[-1]).exact(t)
    return f


def make_inverse(rows, lo, hi, lowest, highest):
    f = forward_piecewise(rows)

    def inverse(x):
        root = bisect(f, x, lo, hi)
        root = min(max(root, lowest), highest)
        return F(round(root * 10**6), 10**6)

    inverse.root = lambda x: bisect(f, x, lo, hi)
    return inverse


def b1_minimum():
    # B's first forward row has its minimum where its derivative vanishes (about 21 degrees).
    c = row(C_TO_MV, "B", 1).c
    d = lambda t: c[1] + 2 * c[2] * t + 3 * c[3] * t * t
    lo, hi = F(0), F(50)
    for _ in range(90):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if d(mid) < 0 else (lo, mid)
    return hi


def tc_inverse(sensor, lo, hi):
    whole = TC_WHOLE_DEGREES[sensor]
    return make_inverse(rows_of(C_TO_MV, sensor), F(lo), F(hi), F(whole[0]), F(whole[1]))


row(MV_TO_C, "E", 1).inverse = tc_inverse("E", -270, 0)
row(MV_TO_C, "T", 1).inverse = tc_inverse("T", -270, 0)
row(MV_TO_C, "N", 1).inverse = tc_inverse("N", -200, 700)
row(MV_TO_C, "B", 1).inverse = make_inverse(rows_of(C_TO_MV, "B"), b1_minimum(), F(500), F(0),
                                            F(1820))
row(OHM_TO_C, "BA1", 2).inverse = make_inverse([row(C_TO_OHM, "BA1", 2)], F(99), F(651),
                                               F(-200), F(650))

# ---------------------------------------------------------------------------------------------
# What the partner box shows.


def steps_of(value, direction):
    return math.floor(value / direction.step)


def text_of(steps, direction):
    sign = "-" if steps < 0 else ""
    digits = str(abs(steps)).rjust(direction.decimals + 1, "0")
    text = sign + digits[:-direction.decimals] + "." + digits[-direction.decimals:]
    return text + "0" * (direction.shown_decimals - direction.decimals)


def margin_of(value, direction):
    """The distance of the value from its nearest cut line, in steps."""
    units = value / direction.step
    return min(units - math.floor(units), math.ceil(units) - units)


class Case:
    def __init__(self, direction, sensor, entry, what="", expected=None):
        self.direction = direction
        self.sensor = sensor
        self.entry = entry
        self.what = what
        x = F(entry)
        lowest, highest = entry_range(direction, sensor)
        low_ok = x > lowest if (direction is OHM_TO_C and sensor == "Pt10") else x >= lowest
        require(low_ok and x <= highest, (sensor, entry))
        self.rows = [r for r in rows_of(direction, sensor) if r.holds(x)]
        require(self.rows, (sensor, entry))
        self.note = ""
        texts = []
        for r in self.rows:
            value = r.exact(x)
            steps = steps_of(value, direction)
            margin = margin_of(value, direction)
            if r.inverse:
                root_margin = margin_of(r.inverse.root(x), direction)
                if root_margin < MARGIN:
                    self.note = "the root lies within 1e-6 degrees of the cut; its rounding decides"
            elif margin < MARGIN:
                # Within rounding distance of a cut line the order of the double operations
                # decides the digit; the prescribed order is the definition.
                double = r.double_steps(x)
                self.note = ("near a cut: exact and double agree" if double == steps
                             else "near a cut: the prescribed double order decides")
                steps = double
            texts.append(text_of(steps, direction))
        self.shown = " then ".join(texts)
        if expected is not None:
            require(self.shown == expected, (direction.label, sensor, entry, self.shown, expected))
        # Where the neighbouring row would show another text at a seam, say so.
        self.neighbour = ""
        if what == "seam":
            owner = self.rows[-1]
            rows = rows_of(direction, sensor)
            i = rows.index(owner)
            for j in (i - 1, i + 1):
                if 0 <= j < len(rows) and rows[j] not in self.rows and (
                        rows[j].hi == x or rows[j].lo == x):
                    other = text_of(steps_of(rows[j].exact(x), direction), direction)
                    if other != self.shown:
                        self.neighbour = f"row {rows[j].number} would show {other}"

    def row(self):
        return self.rows[-1]


# ---------------------------------------------------------------------------------------------
# Values that come with the tables: range ends, seams and samples of each conversion, and the
# values of the rows that invert the forward table. Each is checked against the evaluation above.

GIVEN = {
    C_TO_MV: [("S", "-50", "-0.236"), ("S", "1799", "19.168"), ("R", "-50", "-0.227"),
              ("R", "1775", "21.192"), ("B", "1820", "13.820"), ("K", "-150", "-4.917"),
              ("K", "1372", "54.873"), ("N", "-200", "-3.991"), ("N", "1372", "50.084"),
              ("E", "-270", "-9.835"), ("E", "1000", "76.372"), ("J", "-210", "-8.095"),
              ("J", "1200", "69.553"), ("T", "-270", "-6.258"), ("T", "400", "20.872"),
              ("S", "100", "0.645"), ("S", "630", "5.544"), ("S", "631", "5.554"),
              ("S", "0", "0.000"), ("R", "0", "0.000"), ("K", "0", "0.000"), ("N", "0", "0.000"),
              ("E", "0", "0.000"), ("J", "0", "0.000"), ("T", "0", "0.000"),
              ("B", "51", "0.002"), ("K", "-1", "-0.040"), ("N", "500", "16.748"),
              ("T", "270", "13.139"), ("K", "100", "4.095")],
    MV_TO_C: [("S", "-0.236", "-50.01"), ("S", "0", "0.06"), ("S", "0.645", "100.01"),
              ("S", "0.646", "100.04"), ("S", "19.168", "1798.97"), ("R", "0.054", "10.00"),
              ("R", "21.192", "1774.99"), ("B", "13.819", "1819.90"), ("B", "13.82", "1819.99"),
              ("K", "-4.917", "-150.00"), ("K", "4.096", "99.72"), ("K", "54.873", "1372.05"),
              ("K", "-0.001", "-0.01"), ("N", "-3.99", "-200.00"), ("E", "-9.835", "-270.00"),
              ("E", "76.373", "1000.00"), ("J", "-8.095", "-210.00"), ("J", "69.553", "1200.00"),
              ("T", "-6.258", "-270.00"), ("T", "0", "0.00"), ("T", "20.872", "400.00"),
              # The rows that invert the forward table.
              ("E", "0", "0.00"), ("E", "-0.059", "-1.03"), ("T", "-1.264", "-34.16"),
              ("T", "-0.001", "-0.03"), ("N", "2.0", "72.47"), ("N", "2.774", "100.00"),
              ("B", "0.001", "46.82"), ("B", "0.43", "299.67"), ("B", "0.431", "299.99")],
    C_TO_OHM: [("Pt10", "850", "39.048"), ("Pt100", "660", "332.791"), ("Pt10", "0", "10.000"),
               ("Pt10", "0.001", "9.999"), ("Pt10", "-0.001", "9.999"),
               ("Pt100", "0", "100.000"), ("Pt100", "-200", "18.520"),
               ("Pt1000", "150", "1573.278 then 1573.252"), ("Pt10", "-100", "6.226"),
               ("Pt100", "-100", "60.263"), ("Pt1000", "760", "3636.666"),
               ("Cu10", "25", "11.071"), ("Cu50", "150", "82.141"), ("Cu100", "150", "164.263"),
               ("BA1", "400", "114.716"), ("BA2", "650", "333.247"), ("G53", "100", "75.684"),
               ("Pt500", "850", "1952.405"), ("Pt800", "-150", "317.764")],
    OHM_TO_C: [("Pt100", "100", "-0.010"), ("Pt100", "119.4", "50.000"),
               ("Pt100", "138.51", "99.990"), ("Pt100", "18.52", "-200.010"),
               ("Pt100", "332.791", "659.150"), ("Pt10", "10", "0.000"),
               ("Pt10", "10.001", "0.030"), ("Pt10", "39.048", "844.960"),
               ("Pt1000", "1000", "0.000"), ("Pt800", "800", "0.000"), ("Pt500", "500", "-0.010"),
               ("Pt500", "1568.54", "600.000"), ("BA2", "100", "0.000 then -0.010"),
               ("G53", "64.346", "50.000"), ("G53", "87.063", "149.990"),
               ("Cu10", "16.427", "150.000"), ("Cu50", "50", "-0.010"),
               ("Cu50", "116.427", "305.650"), ("Cu100", "100", "0.000"),
               ("Cu100", "164.27", "150.020"),
               # BA1 above 63.986 ohms inverts its forward row.
               ("BA1", "63.986", "99.200 then 100.000"), ("BA1", "69.189", "129.500"),
               ("BA1", "75.079", "163.220"), ("BA1", "102.542", "325.330")],
}

# Bounds that the other tables of the core tests do not pin: seams (the owner shows), range ends
# and the first entry after a gap.
BOUNDS = {
    C_TO_MV: [("S", "1465", "seam"), ("B", "200", "seam"), ("B", "1400", "seam"),
              ("N", "100", "seam"), ("N", "700", "seam"), ("E", "600", "seam"),
              ("T", "200", "seam")],
    MV_TO_C: [("S", "5.648", "seam"), ("S", "8.225", "seam"), ("S", "16.116", "seam"),
              ("R", "-0.227", "range end"), ("R", "3.512", "seam"), ("R", "5.697", "seam"),
              ("R", "10.638", "seam"), ("R", "14.77", "seam"), ("R", "18.988", "seam"),
              ("B", "1.792", "seam"), ("N", "24.527", "seam"),
              ("J", "0", "seam"), ("J", "16.327", "seam"), ("J", "51.877", "seam"),
              ("T", "9.288", "seam")],
    C_TO_OHM: [("Pt1000", "-200", "range end"), ("Pt1000", "0", "seam"),
               ("Cu10", "-50", "range end"), ("Cu10", "150", "range end"),
               ("Cu50", "-50", "range end"), ("Cu100", "-50", "range end"),
               ("BA2", "-200", "range end"), ("G53", "-50", "range end"),
               ("G53", "150", "range end"), ("Pt500", "-200", "range end"),
               ("Pt500", "0", "seam"), ("Pt800", "-200", "range end"), ("Pt800", "0", "seam")],
    OHM_TO_C: [("Pt1000", "185.2", "gap end"), ("Cu10", "7.848", "gap end"),
               ("Cu50", "39.242", "gap end"), ("Cu100", "78.484", "gap end"),
               ("BA2", "17.28", "gap end"), ("G53", "41.596", "gap end"),
               ("Pt500", "92.6", "gap end"), ("Pt800", "148.16", "gap end")],
}

# ---------------------------------------------------------------------------------------------
# One entry inside each row.

GRIDS = [F(g) for g in ("1000", "500", "100", "50", "10", "5", "1", "0.5", "0.1", "0.05", "0.01",
                        "0.005", "0.001")]


def decimal_text(x):
    sign = "-" if x < 0 else ""
    x = abs(x)
    whole = math.floor(x)
    frac = x - whole
    digits = ""
    while frac:
        frac *= 10
        digits += str(math.floor(frac))
        frac -= math.floor(frac)
    return sign + str(whole) + ("." + digits if digits else "")


def span(r):
    lowest, highest = entry_range(r.direction, r.sensor)
    return (r.lo if r.lo is not None else lowest), (r.hi if r.hi is not None else highest)


def well_inside(r, x):
    """Strictly inside the row, off its outer tenths and off zero, so that every term counts."""
    lo, hi = span(r)
    return lo + (hi - lo) / 10 <= x <= hi - (hi - lo) / 10 and x != 0


def far_from_a_cut(r, x):
    value = r.inverse.root(x) if r.inverse else r.exact(x)
    return margin_of(value, r.direction) >= MARGIN


def inside_entry(r):
    """A round entry near the row's inner edge farthest from zero: there every term of the
    polynomial weighs most, so that a wrong coefficient shows."""
    lo, hi = span(r)
    target = hi - (hi - lo) / 10 if abs(hi) >= abs(lo) else lo + (hi - lo) / 10
    smallest = 1 if r.direction is C_TO_MV else F(1, 1000)
    for g in GRIDS:
        if g > (hi - lo) / 10 or g < smallest:
            continue
        base = round(target / g)
        for d in (0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5):
            x = (base + d) * g
            if well_inside(r, x) and far_from_a_cut(r, x):
                return decimal_text(x)
    raise AssertionError(f"no entry inside {r.direction.label} {r.sensor} {r.label()}")


# ---------------------------------------------------------------------------------------------
# The entries of largest magnitude inside each row: its end away from zero, and both of its ends
# where it spans zero. A coefficient on a high power weighs most there; near zero its change lies
# below the last digit shown.

ENTRY_GRID = {C_TO_MV: F(1), MV_TO_C: F(1, 1000), C_TO_OHM: F(1, 100), OHM_TO_C: F(1, 1000)}


def accepted(direction, sensor, x):
    lowest, highest = entry_range(direction, sensor)
    low_ok = x > lowest if (direction is OHM_TO_C and sensor == "Pt10") else x >= lowest
    return low_ok and x <= highest


def end_entries(r):
    """(what, entry) for each end of the row the entry of largest magnitude lies at: the entry
    nearest that end on the entry box's grid that only this row holds, inside the accepted range,
    and at least MARGIN of a step from a cut line."""
    lo, hi = span(r)
    lowest, highest = entry_range(r.direction, r.sensor)
    lo, hi = max(lo, lowest), min(hi, highest)
    if lo < 0 < hi:
        ends = [("low end", lo), ("high end", hi)]
    else:
        ends = [("high end", hi)] if abs(hi) >= abs(lo) else [("low end", lo)]
    g = ENTRY_GRID[r.direction]
    out = []
    for what, end in ends:
        inward = 1 if what == "low end" else -1
        steps = math.ceil(end / g) if inward == 1 else math.floor(end / g)
        for k in range(100):
            x = (steps + inward * k) * g
            only_this_row = [q for q in rows_of(r.direction, r.sensor) if q.holds(x)] == [r]
            if only_this_row and accepted(r.direction, r.sensor, x) and far_from_a_cut(r, x):
                out.append((what, decimal_text(x)))
                break
        else:
            raise AssertionError(f"no {what} entry in {r.direction.label} {r.sensor} {r.label()}")
    return out


def cases(direction):
    given = {(s, e): shown for s, e, shown in GIVEN[direction]}
    for (s, e), shown in given.items():
        Case(direction, s, e, expected=shown)  # checks the evaluation against the given value
    out = []
    for r in ROWS[direction]:
        out.append(Case(direction, r.sensor, inside_entry(r)))
    bounds = [Case(direction, s, e, what=what, expected=given.get((s, e)))
              for s, e, what in BOUNDS[direction]]
    taken = {(c.sensor, F(c.entry)) for c in out + bounds}
    for r in ROWS[direction]:
        for what, entry in end_entries(r):
            c = Case(direction, r.sensor, entry, what=what)
            require(c.rows == [r] and not c.note, (direction.label, r.sensor, entry))
            if not r.inverse:
                # Far from a cut, the prescribed double order must give the exact digit.
                require(r.double_steps(F(entry)) == steps_of(r.exact(F(entry)), direction),
                        (direction.label, r.sensor, entry, "double"))
            if (r.sensor, F(entry)) not in taken:  # a bound case pins it already
                taken.add((r.sensor, F(entry)))
                out.append(c)
    return out + bounds


# ---------------------------------------------------------------------------------------------
# The C++ block.

HEADINGS = {
    C_TO_MV: "Thermocouple temperature box (whole degrees) into the EMF box.",
    MV_TO_C: "Thermocouple EMF box into the temperature box.",
    C_TO_OHM: "RTD temperature box into the resistance box.",
    OHM_TO_C: "RTD resistance box into the temperature box.",
}


def quoted(text):
    return '"' + text + '"'


def block():
    lines = []
    for direction in DIRECTIONS:
        all_cases = cases(direction)
        inside = [c for c in all_cases if not c.what]
        ends = [c for c in all_cases if c.what in ("low end", "high end")]
        bounds = [c for c in all_cases if c.what and c not in ends]
        require(len({c.row() for c in inside}) == len(ROWS[direction]), direction.label)
        lines.append(f"    // {HEADINGS[direction]} {len(ROWS[direction])} rows.")
        for group, heading in ((inside, None),
                               (ends, "The entries of largest magnitude inside each row."),
                               (bounds, "Bounds no other table pins.")):
            if heading:
                lines.append(f"    // {heading}")
            fields = [[direction.box + ",", quoted(c.sensor) + ",", quoted(c.row().label()) + ",",
                       quoted(c.what) + ",", quoted(c.entry) + ",", quoted(c.shown) + "},"]
                      for c in group]
            widths = [max(len(f[i]) for f in fields) for i in range(len(fields[0]))]
            for c, f in zip(group, fields):
                text = "    {" + " ".join(x.ljust(w) for x, w in zip(f, widths)).rstrip()
                notes = [n for n in (c.neighbour, c.note) if n]
                if notes:
                    text += "  // " + "; ".join(notes)
                lines.append(text)
    return "\n".join(lines) + "\n"


BEGIN = "    // Generated by tests/tools/segment_rows.py: begin\n"
END = "    // Generated by tests/tools/segment_rows.py: end\n"
TEST_FILE = pathlib.Path(__file__).resolve().parents[1] / "core" / "segment_rows_test.cpp"


def main():
    generated = block()
    if sys.argv[1:] in (["--check"], ["--write"]):
        text = TEST_FILE.read_text(encoding="utf-8")
        begin, end = text.index(BEGIN) + len(BEGIN), text.index(END)
        committed = text[begin:end]
        if committed == generated:
            print(f"{TEST_FILE.name}: the generated rows are as committed")
            return 0
        if sys.argv[1] == "--write":
            TEST_FILE.write_text(text[:begin] + generated + text[end:], encoding="utf-8")
            print(f"{TEST_FILE.name}: generated rows written")
            return 0
        sys.stdout.writelines(difflib.unified_diff(
            committed.splitlines(True), generated.splitlines(True), "committed", "generated"))
        return 1
    sys.stdout.write(generated)
    return 0


if __name__ == "__main__":
    sys.exit(main())
