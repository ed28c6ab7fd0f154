(void)(/*$in("read_only")*/ read_only /**/);
/*$out("value")*/ value /**/ = (/*$in("default_value")*/ default_value /**/);
