{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = isfinite(cast_real) && fabs(cast_real) > FLT_MAX
		? (cast_real > 0.0 ? FLT_MAX : -FLT_MAX) : (float)cast_real;
}
