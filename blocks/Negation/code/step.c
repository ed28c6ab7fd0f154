/*$out("neg")*/ neg /**/ = !(/*$in("op")*/ op /**/);
