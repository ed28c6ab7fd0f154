{
	const uint64_t cast_unsigned = (uint64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_unsigned > INT32_MAX ? INT32_MAX : (int32_t)cast_unsigned;
}
