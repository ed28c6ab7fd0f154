/*$out("quotient")*/ quotient /**/ = (double)(/*$in("dividend")*/ dividend /**/) / (double)(/*$in("divisor")*/ divisor /**/);
