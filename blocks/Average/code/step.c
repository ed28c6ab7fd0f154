{
	const int32_t average_number = (/*$in("number")*/ number /**/);
	const int32_t average_count = average_number < 1 ? 1 : average_number > 10 ? 10 : average_number;
	const float average_channels[10] = {
		(/*$in("channel_1")*/ channel_1 /**/),
		(/*$in("channel_2")*/ channel_2 /**/),
		(/*$in("channel_3")*/ channel_3 /**/),
		(/*$in("channel_4")*/ channel_4 /**/),
		(/*$in("channel_5")*/ channel_5 /**/),
		(/*$in("channel_6")*/ channel_6 /**/),
		(/*$in("channel_7")*/ channel_7 /**/),
		(/*$in("channel_8")*/ channel_8 /**/),
		(/*$in("channel_9")*/ channel_9 /**/),
		(/*$in("channel_10")*/ channel_10 /**/)
	};
	float average_sum = 0.0f;
	int32_t average_channel;
	for (average_channel = 0; average_channel < average_count; ++average_channel)
		average_sum += average_channels[average_channel];
	/*$out("average_value")*/ average_value /**/ = (float)((double)average_sum / average_count);
}
