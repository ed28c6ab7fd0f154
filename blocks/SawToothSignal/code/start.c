vn_deltaT_reset(&vn_deltaT0, &/*$state("stamp")*/ stamp /**/);
/*$state("sumT")*/ sumT /**/ = 0.0f;
/*$state("first_round")*/ first_round /**/ = 1;
