// The schedule of a line's due dates and the quantities of a line on the direct generator of a real dossier
// (firm "1", dossier "D1", exercise 2024), and the revision assistants' link: the question before a marked
// entry is changed, the dossier's description byte by byte, the transfer tool started once per dossier and the
// absent data server.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/windows/Echeancier.h"
#include "entries/windows/Quantites.h"
#include "entries/windows/RevUX.h"
#include "foundation/Conversions.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

class TReponses : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    if (Suite.empty()) return mrYes;
    const int r = Suite.front();
    Suite.pop_front();
    return r;
  }
  std::deque<int> Suite;
  std::vector<std::string> Messages;
};

class FenetresGenerateur : public TDossierGenerateur {
protected:
  FenetresGenerateur() {
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  ~FenetresGenerateur() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DefinirOutilTransfertRevUX(nullptr);
    DefinirServeurDonneesRevUX(nullptr);
  }
  // A new entry of the journal in March 2024 with one line on the account.
  std::unique_ptr<TGenererEcriture> Ecriture(const std::string& Journal, const std::string& Compte, double Debit,
                                             double Credit, bool Controles = true) {
    auto g = Generateur();
    g->SetControles(Controles);
    EXPECT_EQ(g->InitEcriture(2024, 3, 'E', Journal, false, "REF", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    EXPECT_EQ(Ligne(*g, 15, Compte, Debit, Credit), eeOk);
    return g;
  }
  std::shared_ptr<TReponses> Reponses = std::make_shared<TReponses>();
};

TEST_F(FenetresGenerateur, EcheancesDuPlanDuComptePuisStockees) {
  Sql("INSERT INTO LIGNE_PLAN_ECHEANCIER (PEC_CODE, LPE_DELAIS, LPE_TAUX) VALUES (\"P1\", 30, 50)", "DB_C_COMPTA");
  Sql("INSERT INTO LIGNE_PLAN_ECHEANCIER (PEC_CODE, LPE_DELAIS, LPE_TAUX) VALUES (\"P1\", 60, 50)", "DB_C_COMPTA");
  Sql("UPDATE COMPTE SET CPT_PEC_CODE = \"P1\" WHERE CPT_CODE = \"C001\"");
  auto g = Ecriture("VT", "C001", 200, 0);
  TEcheancier e;
  e.Charger(*g, 0, false, 0);
  EXPECT_EQ(e.DateEcr(), EncodeDate(2024, 3, 15));
  EXPECT_EQ(e.MtEcriture(), Euros(200));
  ASSERT_EQ(e.Lignes().size(), 2u);
  EXPECT_EQ(e.Lignes()[0].Date, EncodeDate(2024, 4, 15));
  EXPECT_EQ(e.Lignes()[1].Montant, Euros(100));
  EXPECT_EQ(e.Reste(), Currency());
  EXPECT_TRUE(e.ValidationPossible());
  e.Stocker(*g, 0, false);
  TLigneEcriture l = g->LLignes(0);
  ASSERT_TRUE(l.ListeEcheances);
  ASSERT_EQ(l.ListeEcheances->GetCount(), 2);
  EXPECT_EQ(l.ListeEcheances->LEcheances(1).ECH_DATE, EncodeDate(2024, 5, 15));
  EXPECT_EQ(l.ListeEcheances->LEcheances(1).ECH_REGL, 'R');
  // Loaded again the line's own list wins over the plan; an emptied schedule removes the due dates.
  TEcheancier relue;
  relue.Charger(*g, 0, false, 0);
  EXPECT_EQ(relue.MtInitial(), Euros(200));
  relue.Supprimer(1);
  relue.Supprimer(0);
  EXPECT_EQ(relue.Reste(), Euros(200));
  EXPECT_TRUE(relue.ValidationPossible());
  relue.Stocker(*g, 0, false);
  l = g->LLignes(0);
  EXPECT_TRUE(!l.ListeEcheances || l.ListeEcheances->GetCount() == 0);
}

TEST_F(FenetresGenerateur, EcheancesTrieesResteEtRefus) {
  // A supplier's debit in a purchase journal schedules a negative amount.
  auto achat = Ecriture("HA", "F001", 120, 0, false);
  TEcheancier negatif;
  negatif.Charger(*achat, 0, true, 0);
  EXPECT_EQ(negatif.MtEcriture(), Euros(-120));

  auto g = Ecriture("VT", "C001", 100, 0);
  TEcheancier e;
  e.Charger(*g, 0, true, EncodeDate(2024, 4, 1));
  EXPECT_EQ(e.DateDepart(), EncodeDate(2024, 4, 1));
  std::string refus;
  EXPECT_EQ(e.Ajouter(EncodeDate(2024, 3, 15), Euros(40), "C", refus), 0);
  EXPECT_EQ(e.Ajouter(EncodeDate(2024, 3, 1), Euros(50), "V", refus), 0);
  EXPECT_EQ(e.Ajouter(EncodeDate(2024, 3, 15), Euros(1), "Z", refus), -1);
  EXPECT_EQ(refus, MessageModeReglIncorrect);
  EXPECT_EQ(e.Ajouter(EncodeDate(2024, 3, 15), Currency(), "R", refus), -1);
  EXPECT_EQ(e.Lignes()[0].Date, EncodeDate(2024, 3, 1));
  EXPECT_EQ(e.Reste(), Euros(10));
  EXPECT_FALSE(e.ValidationPossible());
  EXPECT_EQ(TEcheancier::RefusDate(false, 0), "Date incorrecte !");
  EXPECT_EQ(TEcheancier::RefusDate(true, EncodeDate(2024, 3, 1)), "");
  // Due dates before the entry's date are listed for the error window.
  EXPECT_EQ(e.EcheancesAvantDateEcriture(),
            (std::vector<std::string>{"La ou les échéances ci-dessous sont situées avant la date d'écriture.",
                                      "Echéance du 01/03/2024 pour 50,00 E"}));
  EXPECT_TRUE(e.FermetureAutorisee(false));
  e.Ajouter(EncodeDate(2024, 6, 1), Euros(10), "T", refus);
  e.Stocker(*g, 0, true);
  EXPECT_EQ(g->LLignes(0).ListeEcheances->LEcheances(0).ECH_REGL, 'V');
  // A due date with a bank may neither be changed nor deleted; the message names the customer side.
  auto avecBanque = Ecriture("VT", "C001", 100, 0);
  avecBanque->AjouterEcheance(0, EncodeDate(2024, 4, 1), Euros(60), 0, 0, 3, 'P', false);
  TEcheancier b;
  b.Charger(*avecBanque, 0, true, 0);
  EXPECT_EQ(b.MtInitial(), Euros(60));
  bool silencieux = true;
  EXPECT_EQ(b.RefusModification(0, false, silencieux),
            "Vous ne pouvez pas modifier cette échéance car une banque lui est affectée dans les prélèvements clients.");
  EXPECT_FALSE(silencieux);
  // Opened out of balance with its line, the window may close only once the schedule is stored.
  EXPECT_FALSE(b.FermetureAutorisee(false));
  EXPECT_TRUE(b.FermetureAutorisee(true));
  TEcheancier vide;
  EXPECT_EQ(vide.RefusModification(0, true, silencieux), " ");
  EXPECT_TRUE(silencieux);
}

TEST_F(FenetresGenerateur, QuantitesStockeesDansLaLigne) {
  auto g = Ecriture("HA", "607000", 100, 0);
  StockerQuantites(*g, 0, {Euros(4), Currency(), "KG", "L", Euros(100)});
  TLigneEcriture l = g->LLignes(0);
  EXPECT_EQ(l.LE_QTE, Euros(4));
  EXPECT_EQ(l.UN_CODE, "KG");
  EXPECT_EQ(l.UN_CODE2, "");
  StockerQuantites(*g, 0, {Euros(4), Euros(2), "KG", "L", Euros(100)});
  EXPECT_EQ(g->LLignes(0).UN_CODE2, "L");
  ValiderEcritureQuantite(*g, 0);
  EXPECT_EQ(g->LLignes(0).LE_QTE2, Euros(2));
}

// The tool and the server as the suite's programs stand in the tests.
class TOutilDouble : public IOutilTransfertRevUX {
public:
  bool FenetreOuverte() override { return Ouvert; }
  void DemanderArret() override {
    ++Arrets;
    Ouvert = false;
  }
  bool Demarrer(const std::string& Programme, const std::vector<std::string>& Arguments, const std::string& Repertoire) override {
    Lancements.push_back(Programme + "|" + Arguments.at(0) + "|" + Arguments.at(1) + "|" + Repertoire);
    Ouvert = Reussir;
    return Reussir;
  }
  bool Ouvert = false, Reussir = true;
  int Arrets = 0;
  std::vector<std::string> Lancements;
};

class TServeurDouble : public IServeurDonneesRevUX {
public:
  void Recevoir(void* Fenetre, const std::u16string& Chemin, int32_t Code, TInfosDossierRevUX& I) override {
    ++Appels;
    FenetreRecue = Fenetre;
    CheminRecu = Chemin;
    CodeRecu = Code;
    Recu = I;
    I[PositionCycleRevUX] = static_cast<uint8_t>('F' - 66);
  }
  int Appels = 0;
  void* FenetreRecue = nullptr;
  std::u16string CheminRecu;
  int32_t CodeRecu = 0;
  TInfosDossierRevUX Recu{};
};

uint16_t MotLu(const TInfosDossierRevUX& I, size_t P) { return static_cast<uint16_t>(I[P] | (I[P + 1] << 8)); }
std::u16string TexteLu(const TInfosDossierRevUX& I, size_t P, size_t Taille) {
  std::u16string t;
  for (size_t i = 0; i + 1 < Taille; i += 2) {
    const char16_t c = static_cast<char16_t>(MotLu(I, P + i));
    if (c == 0) return t;
    t += c;
  }
  return u"<pas de NUL>";
}

TEST_F(FenetresGenerateur, EcritureDUnAssistantDeRevision) {
  EXPECT_FALSE(RefusModifEcritureEIC(0));
  EXPECT_TRUE(Reponses->Messages.empty());
  Reponses->Suite = {mrNo, mrYes};
  EXPECT_TRUE(RefusModifEcritureEIC(5));
  EXPECT_FALSE(RefusModifEcritureEIC(5));
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Ceci est une écriture générée par un assistant de révision, êtes vous sûr ?");
}

TEST_F(FenetresGenerateur, DescriptionDuDossierRemiseAuServeurDeRevision) {
  auto outil = std::make_shared<TOutilDouble>();
  DefinirOutilTransfertRevUX(outil);
  Sql("INSERT INTO STATUT (STA_CODE, STA_ABRG) VALUES ('S1', 'SARL')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET STA_CODE = 'S1', DOS_IMP = 'R', PR_CODE = 'BNC', DOS_CPLT = 'Bâtiment B', DOS_POSTAL = '75001', "
      "DOS_TEL = '0102030405', DOS_FAX = '0102030406', "
      "DOS_BUREAU = 'Une ville au nom bien plus long que son champ' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'",
      "DB_C_COMMUN");
  Parametre("PAR_DEB_EX1", EncodeDate(2023, 1, 1));
  Parametre("PAR_FIN_EX1", EncodeDate(2023, 12, 31));
  // Without the data server nothing is sent, the tool being started all the same.
  char cycle = 'B';
  EXPECT_EQ(MessageEGestion([&] { EnvoyerDossierRevUX(nullptr, cycle); }), MessageServeurRevUXAbsent);
  ASSERT_EQ(outil->Lancements.size(), 1u);
  EXPECT_EQ(cycle, 'B');

  auto serveur = std::make_shared<TServeurDouble>();
  DefinirServeurDonneesRevUX(serveur);
  int fenetre = 0;
  cycle = 'C';
  EnvoyerDossierRevUX(&fenetre, cycle);
  EXPECT_EQ(serveur->Appels, 1);
  EXPECT_EQ(serveur->FenetreRecue, &fenetre);
  EXPECT_EQ(serveur->CodeRecu, 11);
  EXPECT_EQ(cycle, 'F');
  const TInfosDossierRevUX& i = serveur->Recu;
  EXPECT_EQ(MotLu(i, 0), 408);
  std::u16string nom;
  for (char c : NomDossier().substr(0, 15)) nom += static_cast<char16_t>(static_cast<unsigned char>(c));
  EXPECT_EQ(TexteLu(i, 2, 32), nom);
  EXPECT_EQ(MotLu(i, 34), 0);
  EXPECT_EQ(MotLu(i, 50), 1);  // SARL
  EXPECT_EQ(MotLu(i, 52), 1);  // DOS_IMP "R"
  EXPECT_EQ(MotLu(i, 54), 3);  // BNC
  EXPECT_EQ(MotLu(i, 56), RegimeDossier() == "RN" ? 1 : 2);
  // Day, month, year of the posting date (the end of the exercise) and of the exercises; no N-2.
  const std::vector<uint8_t> fin = {31, 12, 0xE8, 0x07};
  EXPECT_EQ(std::vector<uint8_t>(i.begin() + 84, i.begin() + 88), fin);
  EXPECT_EQ(std::vector<uint8_t>(i.begin() + 88, i.begin() + 92), (std::vector<uint8_t>{1, 1, 0xE8, 0x07}));
  EXPECT_EQ(std::vector<uint8_t>(i.begin() + 96, i.begin() + 100), (std::vector<uint8_t>{1, 1, 0xE7, 0x07}));
  EXPECT_EQ(std::vector<uint8_t>(i.begin() + 104, i.begin() + 112), std::vector<uint8_t>(8, 0));
  EXPECT_EQ(MotLu(i, 120), 1);
  EXPECT_EQ(MotLu(i, 124), 0);
  EXPECT_EQ(TexteLu(i, 126, 72), u"Bâtiment B");
  EXPECT_EQ(TexteLu(i, 250, 6), u"75");
  EXPECT_EQ(TexteLu(i, 256, 32), u"Une ville au no");
  EXPECT_EQ(TexteLu(i, 288, 18), u"01020304");
  EXPECT_EQ(TexteLu(i, 306, 100), u"0102030406");
  EXPECT_EQ(MotLu(i, 406), 'C' - 66);
  EXPECT_EQ(std::vector<uint8_t>(i.begin() + 58, i.begin() + 82), std::vector<uint8_t>(24, 0));
  // The tool runs for this dossier already: it is not started again.
  EXPECT_EQ(outil->Lancements.size(), 1u);
  EXPECT_EQ(outil->Lancements[0].substr(outil->Lancements[0].find('|')),
            "|" + RepertoireDossierEnCours() + "|" + CodeCollaborateur() + "|" + ParametrageCommun().RepProgramme);
  // Closed, it is started again; a revision date outside the exercise stops the sending.
  outil->Ouvert = false;
  Parametre("PAR_REV_DATE", EncodeDate(2025, 2, 1));
  EXPECT_EQ(MessageEGestion([&] { EnvoyerDossierRevUX(nullptr, cycle); }),
            "La date de passage des écritures doit être comprise dans l'exercice ! (fiche dossier/paramètre/onglet révision)");
  EXPECT_EQ(outil->Lancements.size(), 2u);
  EXPECT_EQ(serveur->Appels, 1);
  outil->Reussir = false;
  outil->Ouvert = false;
  EXPECT_EQ(MessageEGestion([] { LancerTransfertRevUX(); }), MessageServeurRevUXAbsent);
}

}  // namespace
}  // namespace kel
