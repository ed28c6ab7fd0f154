/*$out("tangent")*/ tangent /**/ = tan((double)(/*$in("angle")*/ angle /**/));
