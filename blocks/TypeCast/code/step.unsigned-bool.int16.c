{
	const uint64_t cast_unsigned = (uint64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_unsigned > INT16_MAX ? INT16_MAX : (int16_t)cast_unsigned;
}
