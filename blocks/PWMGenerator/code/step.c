{
	const uint64_t pwmgenerator_ticks = (uint64_t)(VN_TIMER_CLOCK_HZ / 1000000UL) * (/*$in("period")*/ period /**/);
	const double pwmgenerator_duty = (double)(/*$in("duty_cycle")*/ duty_cycle /**/);
	const uint8_t pwmgenerator_channel = (uint8_t)((((unsigned)(/*$in("channel")*/ channel /**/) - 1U) & 3U) + 1U);
	volatile uint32_t* const pwmgenerator_mode = pwmgenerator_channel <= 2U ? &TIM_CCMR1(TIM4_BASE) : &TIM_CCMR2(TIM4_BASE);
	const unsigned pwmgenerator_shift = ((pwmgenerator_channel - 1U) & 1U) * 8U;
	const uint64_t pwmgenerator_prescaler = pwmgenerator_ticks > 0x10000ULL * 0x10000ULL ? 0x10000U
		: pwmgenerator_ticks > 0x10000U ? (pwmgenerator_ticks + 0xFFFFU) / 0x10000U : 1U;
	const uint64_t pwmgenerator_fitting = pwmgenerator_ticks / pwmgenerator_prescaler;
	const uint32_t pwmgenerator_counts = pwmgenerator_fitting > 0x10000U ? 0x10000U : (uint32_t)pwmgenerator_fitting;
	const double pwmgenerator_share = pwmgenerator_duty >= 100.0 ? 1.0 : pwmgenerator_duty > 0.0 ? pwmgenerator_duty / 100.0 : 0.0;
	RCC_APB1ENR |= RCC_APB1ENR_TIM4EN;
	gpio_set_pin_mode(GPIOB_BASE, (uint8_t)(5U + pwmgenerator_channel), GPIO_MODE_OUTPUT_50_MHZ | GPIO_CNF_OUTPUT_ALTFN_PUSHPULL);
	/* Output compare mode 110 (PWM mode 1), the compare register preloaded. */
	*pwmgenerator_mode = (*pwmgenerator_mode & ~(0xFFU << pwmgenerator_shift)) | (0x68U << pwmgenerator_shift);
	TIM_CCER(TIM4_BASE) |= TIM_CCER_CCE(pwmgenerator_channel);
	TIM_PSC(TIM4_BASE) = (uint32_t)pwmgenerator_prescaler - 1U;
	TIM_ARR(TIM4_BASE) = pwmgenerator_counts == 0U ? 0U : pwmgenerator_counts - 1U;
	TIM_CCR(TIM4_BASE, pwmgenerator_channel) = (uint32_t)(pwmgenerator_share * (double)pwmgenerator_counts);
	/* A stopped timer loads its preloaded registers from an update event of its own. */
	if (!(TIM_CR1(TIM4_BASE) & TIM_CR1_CEN))
		TIM_EGR(TIM4_BASE) = TIM_EGR_UG;
	TIM_CR1(TIM4_BASE) |= TIM_CR1_ARPE | TIM_CR1_CEN;
}
