{
	const uint8_t temperaturesensor_channel = 16U;
	uint16_t temperaturesensor_raw = 0U;
	uint8_t temperaturesensor_failed;
	(void)(/*$in("raw_in_sim")*/ raw_in_sim /**/);
	temperaturesensor_failed = vn_adc_selectChannel(&vn_adc1, temperaturesensor_channel) != 0U ||
		vn_adc_init(&vn_adc1) != 0U || vn_adc_selectChannel(&vn_adc1, temperaturesensor_channel) != 0U ||
		vn_adc_conv(&vn_adc1) != 0U ||
		vn_adc_rawValue(&vn_adc1, &temperaturesensor_raw) != 0U;
	if (temperaturesensor_failed)
		temperaturesensor_raw = 0U;
	{
		const float temperaturesensor_analog = (float)((double)temperaturesensor_raw / ((double)/*$state("resolution")**/ - 1.0) * (double)/*$state("max")**/);
		/*$out("temp_c")*/ temp_c /**/ = (float)(((double)temperaturesensor_analog - (double)/*$state("V_at_0deg")**/) / (double)/*$state("V_per_deg")**/);
		/*$out("analog_in")*/ analog_in /**/ = temperaturesensor_analog;
	}
	/*$out("raw_in")*/ raw_in /**/ = (int32_t)temperaturesensor_raw;
	/*$out("error")*/ error /**/ = temperaturesensor_failed;
}
