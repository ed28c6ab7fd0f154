(void)(/*$in("val")*/ val /**/); (void)(/*$in("min")*/ min /**/); (void)(/*$in("max")*/ max /**/);
