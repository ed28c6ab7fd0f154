/*$out("arccos")*/ arccos /**/ = acos((double)(/*$in("in")*/ in /**/));
