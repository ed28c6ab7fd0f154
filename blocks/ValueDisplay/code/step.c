(void)(/*$in("value")*/ value /**/); (void)(/*$in("unit")*/ unit /**/);
