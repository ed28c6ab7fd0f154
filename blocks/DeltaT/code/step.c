/*$out("delta_t")*/ delta_t /**/ = (uint64_t)vn_deltaT_measure(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/), 1);
