{
	const int32_t bitwiseshiftright_input = (int32_t)(/*$in("input")*/ input /**/);
	const uint32_t bitwiseshiftright_count = (uint32_t)(/*$in("shift")*/ shift /**/) & 31u;
	/*$out("result")*/ result /**/ = bitwiseshiftright_input < 0
		? ~(~bitwiseshiftright_input >> bitwiseshiftright_count)
		: bitwiseshiftright_input >> bitwiseshiftright_count;
}
