/*$out("cosine")*/ cosine /**/ = cos((double)(/*$in("angle")*/ angle /**/));
