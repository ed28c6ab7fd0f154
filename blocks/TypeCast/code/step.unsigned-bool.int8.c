{
	const uint64_t cast_unsigned = (uint64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_unsigned > INT8_MAX ? INT8_MAX : (int8_t)cast_unsigned;
}
