/*$out("remainder")*/ remainder /**/ = fmod((double)(/*$in("dividend")*/ dividend /**/), (double)(/*$in("divisor")*/ divisor /**/));
