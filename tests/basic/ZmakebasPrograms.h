#pragma once
// zmakebas sources the interoperability tests share.

namespace varnex::test {

// Every keyword, the Opus ones (CAT, FORMAT, MOVE, ERASE, OPEN #, CLOSE #)
// included.
inline constexpr const char* kEveryKeywordProgram =
    R"(10 LET r=RND+INKEY$+PI+FN a()+POINT (1,1)+SCREEN$ (1,1)+ATTR (1,1)
20 PRINT AT 1,1;TAB 2;VAL$ "a";CODE "a";VAL "1";LEN "a";SIN 1;COS 1;TAN 1;ASN 1;ACS 1;ATN 1
30 PRINT LN 1;EXP 1;INT 1;SQR 1;SGN 1;ABS 1;PEEK 1;IN 1;USR 1;STR$ 1;CHR$ 1;NOT 1;BIN 1
40 IF 1 OR 1 AND 1<=1 THEN IF 1>=1 THEN IF 1<>1 THEN LINE 10
50 FOR i=1 TO 2 STEP 1: NEXT i: DEF FN a()=1: CAT : FORMAT "a": MOVE "a","b": ERASE "a"
60 OPEN #4,"x": CLOSE #4: MERGE "": VERIFY "": BEEP 1,1: CIRCLE 1,1,1: INK 1: PAPER 1
70 FLASH 1: BRIGHT 1: INVERSE 1: OVER 1: OUT 1,1: LPRINT 1: LLIST : STOP : READ a: DATA 1
80 RESTORE : NEW : BORDER 1: CONTINUE : DIM a(1): REM PRINT GO TO hidden 10 and all
90 GO TO 1: GO SUB 1: INPUT a: LOAD "": LIST : LET a=1: PAUSE 1: POKE 1,1: PLOT 1,1
100 RUN : SAVE "a": RANDOMIZE : CLS : DRAW 1,1: CLEAR : RETURN : COPY
)";

// Numbers of every form: small integers, the largest and smallest of that
// form, fractions, exponents of both signs, BIN.
inline constexpr const char* kEveryNumberFormProgram =
    R"(10 LET a=0: LET b=1: LET c=65535: LET d=65536: LET e=-65535
20 PRINT .5;1.5;0.25;3.14159265;12345678;123456789
30 PRINT 1e10;2.5e-6;1E-3;1.5E+38;7E-39
40 PRINT BIN 1010;BIN 0;BIN 1111111111111111
50 FOR i=-10 TO 10.5 STEP .1: NEXT i
)";

} // namespace varnex::test
