// What the balance grid's cells show, without pixels: visas changed since loading, the collaborator columns,
// a receivable account in red, the note marks, the totals' labels and fold sign, zero amounts on totals and
// accounts, the background; and the cutting of a multi-line text.
#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "revision/workspace/DessinBalance.h"

namespace kel {
namespace {

class DessinBalance : public ::testing::Test {
protected:
  DessinBalance() {
    DataModuleBDDCommun().SetCollaborateur("JD");
    C.Visas = &Visas;
    C.Marqueurs = &Marqueurs;
    C.NoteCptDispo = true;
    L.Visa.CptCode = "401000";
    L.Texte = "x";
  }
  ~DessinBalance() override { DataModuleBDDCommun().SetCollaborateur(""); }
  TCelluleBalance Cellule(TColonneDessin Col) const { return DessinerCelluleBalance(Col, L, C); }
  TListesVisas Visas;
  TMarqueursComptes Marqueurs;
  TContexteDessin C;
  TLigneDessin L;
};

TEST_F(DessinBalance, VisasChangesDepuisLeChargement) {
  EXPECT_EQ(Cellule(cdRv).Marque, mcAucune);
  Visas.Revise.insert("401000");
  EXPECT_EQ(Cellule(cdRv).Marque, mcIcone306);
  L.Texte = "";
  TCelluleBalance collab = Cellule(cdCollab);
  EXPECT_EQ(collab.Texte, "JD");
  L.Texte = "N";
  // Supervised since: the supervised mark, the code in green.
  Visas.Supervise.insert("401000");
  EXPECT_EQ(Cellule(cdRv).Marque, mcIcone379);
  EXPECT_EQ(Cellule(cdSuperv).Texte, "JD");
  EXPECT_EQ(Cellule(cdSuperv).Couleur, 0x8000);
  // A loaded revision removed since: the loaded code no longer shows.
  L.Visa.Revise = true;
  L.Visa.ColRev = "PAUL";
  L.Texte = "PAUL";
  Visas.Supervise.clear();
  EXPECT_EQ(Cellule(cdCollab).Texte, "");
  EXPECT_EQ(Cellule(cdRv).Marque, mcAucune);
  Visas.Revise.clear();
  EXPECT_EQ(Cellule(cdCollab).Texte, "PAUL");
  Visas.ReviseColDif.insert("401000");
  EXPECT_EQ(Cellule(cdCollab).Texte, "JD");
}

TEST_F(DessinBalance, ComptesMarquesEtMontants) {
  L.Creance = true;
  EXPECT_EQ(Cellule(cdCompte).Couleur, 255);
  EXPECT_EQ(Cellule(cdAutre).Couleur, -1);
  Marqueurs.NoteTiers.insert("401000");
  EXPECT_EQ(Cellule(cdNt).Marque, mcImage4);
  Marqueurs.Nota.insert("401000");
  EXPECT_EQ(Cellule(cdNt).Marque, mcIcone306);
  Marqueurs.Suspens.insert("401000");
  EXPECT_EQ(Cellule(cdNt).Marque, mcImage1);
  C.NoteCptDispo = false;
  EXPECT_EQ(Cellule(cdNt).Marque, mcAucune);
  C.NoteCptCltFinalDispo = true;
  EXPECT_EQ(Cellule(cdNt).Marque, mcImage4);
  C.NoteCptDispo = true;
  Marqueurs.NoteNM1.insert("401000");
  EXPECT_TRUE(Cellule(cdNtMoins).CentreMarque);
  Marqueurs.DocNmx.insert("401000");
  EXPECT_EQ(Cellule(cdGED).Marque, mcIcone304);

  // Zero: blank on an account line, shown on a total, blank for a percentage on both.
  L.Montant = Currency();
  EXPECT_EQ(Cellule(cdMontant).Texte, "");
  L.Montant = Currency::DepuisDouble(-1234.5);
  EXPECT_EQ(Cellule(cdMontant).Texte, TexteMontantBalance(Currency::DepuisDouble(-1234.5), false));
  EXPECT_TRUE(Cellule(cdMontant).EnMontant);
  L.Type = tlbSousClasse;
  L.Montant = Currency();
  EXPECT_EQ(Cellule(cdMontant).Texte, TexteMontantBalance(Currency(), true));
  EXPECT_FALSE(Cellule(cdMontant).Texte.empty());
  EXPECT_EQ(Cellule(cdPourcentage).Texte, "");
  EXPECT_EQ(Cellule(cdMontant).Fond, fcGrisSousCol);
}

TEST_F(DessinBalance, LignesDeTotal) {
  L.Type = tlbClasse;
  L.Classe = "C";
  L.Lib = "TOTAL CLASSE C";
  L.Visa.CptCode = "C";
  EXPECT_EQ(Cellule(cdLibelle).Texte, "TOTAL des CLIENTS");
  EXPECT_EQ(Cellule(cdLibelle).DecalageGauche, 120);
  EXPECT_EQ(Cellule(cdCyc).Texte, "");
  EXPECT_EQ(Cellule(cdCompte).Texte, "TOTAL CLASSE C");
  L.Lib = "TOTAL CLASSE F";
  L.Classe = "F";
  EXPECT_EQ(Cellule(cdLibelle).Texte, "TOTAL des FOURNISSEURS");
  L.Lib = "TOTAL CLASSE 4";
  L.Classe = "4";
  L.Visa.CptCode = "4";
  EXPECT_EQ(Cellule(cdCyc).Texte, "-");
  C.TotauxReplies = {"4"};
  EXPECT_EQ(Cellule(cdCyc).Texte, "+");
  EXPECT_EQ(Cellule(cdRv).Marque, mcAucune);
  EXPECT_EQ(Cellule(cdCollab).Texte, "");
  EXPECT_EQ(Cellule(cdCyc).Fond, fcGrisCol);
  L.Selectionnee = true;
  EXPECT_EQ(Cellule(cdCyc).Fond, fcSelection);
}

TEST_F(DessinBalance, Fonds) {
  L.NumeroEnreg = 2;
  EXPECT_EQ(Cellule(cdAutre).Fond, fcAlternatif);
  L.ColonneJaune = true;
  EXPECT_EQ(Cellule(cdAutre).Fond, fcJauneFonceLigne);
  L.NumeroEnreg = 3;
  EXPECT_EQ(Cellule(cdAutre).Fond, fcNormal);
  L.Type = tlbCollectif;
  L.Texte = "411000";
  EXPECT_TRUE(Cellule(cdCompte).Gras);
}

TEST(TexteMultiligne, DecoupageAuBlancEtDansUnMotTropLong) {
  const auto largeur = [](const std::string& T) { return static_cast<int32_t>(T.size()) * 10; };
  TTexteMultiligne t = DecouperTexteMultiligne("un deux trois\r\n\r\nabcdefghij", 65, 1000, 12, largeur);
  EXPECT_EQ(t.Lignes, (std::vector<std::string>{"un ", "deux ", "trois", "", "abcdef", "ghij"}));
  EXPECT_EQ(t.Hauteur, 72);
  // Stops at the first line that would reach the bottom.
  t = DecouperTexteMultiligne("un deux trois", 65, 36, 12, largeur);
  EXPECT_EQ(t.Lignes, (std::vector<std::string>{"un ", "deux "}));
  EXPECT_EQ(t.Hauteur, 24);
}

}  // namespace
}  // namespace kel
