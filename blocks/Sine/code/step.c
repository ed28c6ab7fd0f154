/*$out("sine")*/ sine /**/ = sin((double)(/*$in("angle")*/ angle /**/));
