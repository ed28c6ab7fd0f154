
{
	int16_t dummy_int16_t;
	step_zeb_gmbh_hold_element_int16(&state_sdfmodel_m_instance_zeb_gmbh_hold_element_int16[0], &dummy_int16_t, 0);
}
for (i_1_1=0; i_1_1<3; ++i_1_1) {
	for (i_2_1=0; i_2_1<2; ++i_2_1) {
		{
			int16_t dummy_int16_t;
			step_zeb_gmbh_hold_element_int16(&state_sdfmodel_m_instance_zeb_gmbh_hold_element_int16[1], &dummy_int16_t, 0);
		}
	}
	{
		int16_t dummy_int16_t;
		step_zeb_gmbh_hold_element_int16(&state_sdfmodel_m_instance_zeb_gmbh_hold_element_int16[2], &dummy_int16_t, 0);
	}
}
for (i_1_2=0; i_1_2<4; ++i_1_2) {
	{
		int16_t dummy_int16_t;
		step_zeb_gmbh_hold_element_int16(&state_sdfmodel_m_instance_zeb_gmbh_hold_element_int16[2], &dummy_int16_t, 0);
	}
}
