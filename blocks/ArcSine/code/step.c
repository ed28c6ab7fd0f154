/*$out("arcsin")*/ arcsin /**/ = asin((double)(/*$in("in")*/ in /**/));
