// The service clients' retry decision, played through whole cycles: a peer that never answers (each attempt
// waiting its longest) and one that refuses at once, from the time-outs a request can start with.
#include <gtest/gtest.h>

#include <vector>

#include "data/remote/web/PolitiqueEssais.h"

namespace kel {
namespace {

struct TCycle {
  std::vector<int> Timeouts;  // of the attempts made, in order
  int64_t Attente = 0;        // what the retries and the pauses waited (from the end of the first failure)
  int Dialogues = 0;
  bool Ferme = false;
};

// One request's cycle: every attempt fails, waiting AttenteMaximale when the peer is silent and nothing when it
// refuses; the dialog counts an attempt at each showing (its unattended pause when no operator).
TCycle Jouer(int Timeout, bool Silencieux, bool SansOperateur, bool Refusee = false) {
  TCycle c;
  int nbEssai = 1;
  for (int garde = 0; garde < 50 && !c.Ferme; ++garde) {
    c.Timeouts.push_back(Timeout);
    if (Silencieux && c.Timeouts.size() > 1) c.Attente += TPolitiqueEssais::AttenteMaximale(Timeout);
    const TDecisionEssai d =
        TPolitiqueEssais::Decider({Timeout, nbEssai, 5, Refusee, false, SansOperateur, c.Attente});
    if (d.Action == TDecisionEssai::Fermer) {
      c.Ferme = true;
    } else if (d.Action == TDecisionEssai::Dialogue) {
      ++c.Dialogues;
      ++nbEssai;
      if (SansOperateur) c.Attente += TPolitiqueEssais::PauseSansOperateurMs;
    }
    Timeout = d.Timeout;
  }
  return c;
}

TEST(PolitiqueEssais, SansOperateurLesReprisesTiennentDansLeurDureeMaximale) {
  // The engine's 10 s, its opening's 30 s, a pool's 2 s connection, a large volume's 90 s, a configured 10 min.
  for (const int depart : {10000, 30000, 2000, 90000, 600000}) {
    const TCycle c = Jouer(depart, true, true);
    EXPECT_TRUE(c.Ferme) << depart;
    EXPECT_LE(c.Attente, TPolitiqueEssais::DureeMaximaleSansOperateurMs) << depart;
    // The first attempt is made with what the request had; the bound cuts the later ones.
    EXPECT_EQ(c.Timeouts[0], depart);
    for (size_t i = 1; i < c.Timeouts.size(); ++i) EXPECT_GE(c.Timeouts[i], TPolitiqueEssais::TimeoutMinimal) << depart;
  }
  // From 10 s, the steps until the bound cuts the fifth attempt to what is left (300 - 195 s, halved), then
  // closes.
  EXPECT_EQ(Jouer(10000, true, true).Timeouts, (std::vector<int>{10000, 30000, 30000, 30000, 52500}));
}

TEST(PolitiqueEssais, ConnexionRefuseeLesPausesSeulesEtToutesLesTentatives) {
  // Nothing waited but the pauses: the dialog's whole count of attempts, then the closing.
  const TCycle c = Jouer(10000, false, true, true);
  EXPECT_TRUE(c.Ferme);
  EXPECT_EQ(c.Timeouts, (std::vector<int>{10000, 30000, 30000, 30000, 60000, 60000, 90000}));
  EXPECT_EQ(c.Dialogues, 5);
  EXPECT_EQ(c.Attente, 5 * TPolitiqueEssais::PauseSansOperateurMs);
}

TEST(PolitiqueEssais, AvecOperateurLesEtapesSansCoupure) {
  // The operator answers each showing: the steps as they are, whatever was waited.
  TCycle c = Jouer(10000, true, false);
  EXPECT_TRUE(c.Ferme);
  EXPECT_EQ(c.Timeouts, (std::vector<int>{10000, 30000, 30000, 30000, 60000, 60000, 90000}));
  // Any start but 10 s shows the dialog at once; the third showing raises 30 s to 60 s, any other to 90 s.
  EXPECT_EQ(Jouer(2000, true, false).Timeouts, (std::vector<int>{2000, 2000, 2000, 90000, 90000, 90000}));
  // A refused connection is not counted against the limit while someone can answer the dialog.
  const TDecisionEssai refusee = TPolitiqueEssais::Decider({30000, 9, 5, true, false, false, 0});
  EXPECT_EQ(refusee.Action, TDecisionEssai::Dialogue);
  // An open transaction block closes at the first failure, with or without operator.
  for (const bool sans : {true, false})
    EXPECT_EQ(TPolitiqueEssais::Decider({10000, 1, 5, false, true, sans, 0}).Action, TDecisionEssai::Fermer);
}

}  // namespace
}  // namespace kel
