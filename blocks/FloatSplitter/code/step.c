{
	const float floatsplitter_value = (float)(/*$in("value")*/ value /**/);
	const uint8_t floatsplitter_decimals = (uint8_t)(/*$in("numdec")*/ numdec /**/);
	float floatsplitter_fraction = fabsf(floatsplitter_value);
	unsigned floatsplitter_digit;
	/*$out("intpart")*/ intpart /**/ = floatsplitter_value != floatsplitter_value ? 0
		: floatsplitter_value >= 2147483648.0f ? INT32_MAX
		: floatsplitter_value < -2147483648.0f ? INT32_MIN
		: (int32_t)floatsplitter_value;
	floatsplitter_fraction -= floorf(floatsplitter_fraction);
	for (floatsplitter_digit = 0; floatsplitter_digit < floatsplitter_decimals; ++floatsplitter_digit) {
		floatsplitter_fraction = (float)((double)floatsplitter_fraction * 10.0);
	}
	/*$out("decpart")*/ decpart /**/ = floatsplitter_fraction != floatsplitter_fraction ? 0U
		: floatsplitter_fraction >= 9223372036854775808.0f ? UINT32_MAX
		: (uint32_t)(int64_t)floatsplitter_fraction;
}
