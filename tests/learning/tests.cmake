# Learning batches, the distractor pools and the options of each question;
# the learning views shared by the learning modes.
queyan_test(tst_learning
    LINKS queyan_domain_learning queyan_traditional_learning queyan_vocabulary queyan_feeds
    SOURCES
        learning/learning_fixture.h
        learning/tst_learning_batch.cpp
        learning/tst_distractor_pools.cpp
        learning/tst_option_builder.cpp
        learning/tst_learning_kit.cpp
        learning/tst_quiz_run.cpp
        learning/tst_option_order.cpp
        learning/tst_learning_audio_scheduler.cpp
        learning_widgets/learning_widgets_fixture.h
        learning_widgets/tst_sentence_reconstruction.cpp
        learning_widgets/tst_learning_completion.cpp
        learning_widgets/tst_learning_views.cpp
)
