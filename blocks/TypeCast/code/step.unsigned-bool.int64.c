{
	const uint64_t cast_unsigned = (uint64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_unsigned > INT64_MAX ? INT64_MAX : (int64_t)cast_unsigned;
}
