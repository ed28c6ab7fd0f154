{
	const uint64_t cast_unsigned = (uint64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_unsigned > UINT8_MAX ? UINT8_MAX : (uint8_t)cast_unsigned;
}
