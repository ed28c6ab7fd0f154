{
	const int64_t cast_signed = (int64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_signed < 0 ? 0 : (uint64_t)cast_signed;
}
