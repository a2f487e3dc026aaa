// The stored-entry list of the standard entry form: its statement as text (the WHERE line, the sorts, the origin
// and verification clauses, the search conditions), then the list, its search, its filters and the verification
// mark run on the stores of each program.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ControleCompteSaisi.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/ListeEcrituresSaisie.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {
namespace {

TEST(ListeEcrituresTexte, LigneWhereEtLesQuinzeTris) {
  TOptionsListeEcritures o;
  o.JnlType = "P";
  o.Annee = 2024;
  o.Mois = 2;
  std::vector<std::string> l = LignesSQLListeEcritures(o);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1], "WHERE (JNL_CODE = :JNL) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(:A, :M, 29)) ");
  o.MoisEnCours = true;
  o.Origine = toeReleve;
  o.Verification = tfeNonVerifier;
  o.EcrCodeExclu = 12;
  l = LignesSQLListeEcritures(o);
  EXPECT_EQ(l, (std::vector<std::string>{l[0], "WHERE (JNL_CODE = :JNL) AND ((ECR_ANNEE = :A) AND (ECR_MOIS = :M)) ",
                                         "AND (ECR_STATUT = 3)", "AND ((ECR_VERIF IS NULL) OR (ECR_VERIF = ''))",
                                         " AND (ECRITURE.ECR_CODE <> 12)", l.back()}));
  EXPECT_EQ(l[0].rfind("SELECT LIGNE_ECRITURE.ECR_CODE, LE_CODE, LE_RAPP, ", 0), 0u);
  EXPECT_NE(l[0].find("ECR_VERIF, LE_URL, ECR_URL FROM ECRITURE INNER JOIN LIGNE_ECRITURE"), std::string::npos);
  // No month: the day limit is 0.
  o.MoisEnCours = false;
  o.Mois = 0;
  EXPECT_NE(LignesSQLListeEcritures(o)[1].find("DATESERIAL(:A, :M, 0)"), std::string::npos);

  const std::string e = "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)";
  const std::vector<std::string> tris = {
      "ORDER BY LE_CODE ASC",
      "ORDER BY " + e + " ASC, LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY LE_PIECE ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY LE_FACTURE ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY CPT_CODE ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY TVA_CODE ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY LE_LIB ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY LE_CODE ASC",
      "ORDER BY LE_LET ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY ECR_EXT ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY LE_DEB_PIV ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY LE_CRE_PIV ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY LE_REGL ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY ECR_MON ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE",
      "ORDER BY ECR_VERIF ASC, " + e + ", LIGNE_ECRITURE.ECR_CODE, LE_ORDRE"};
  for (int c = 0; c < 15; ++c) EXPECT_EQ(LigneTriListeEcritures(c, ">", "P"), tris[c]) << c;
  // Descending, and a slip journal's date: the first of the month.
  EXPECT_EQ(LigneTriListeEcritures(1, "<", "B"),
            "ORDER BY DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) DESC, LIGNE_ECRITURE.ECR_CODE, LE_ORDRE");
  EXPECT_EQ(ExpressionDateTri("P"), e);
  EXPECT_EQ(ExpressionDateTri(""), "DATESERIAL(ECR_ANNEE, ECR_MOIS, 1)");
}

TEST(ListeEcrituresTexte, ClausesDOrigineEtDeVerification) {
  const std::vector<std::pair<TOrigineEcr, std::string>> origines = {
      {toeToutes, ""},
      {toeSaisie, "AND ((ECR_STATUT = 0) AND ((ECR_REF IS NULL) OR (ECR_REF <> \"@JAFO\")) AND ((ECR_IVOLTA IS NULL) OR "
                  "(ECR_IVOLTA = 0)))"},
      {toePaniere, "AND (ECR_STATUT = 6)"},
      {toeIPraxova, "AND ((ECR_IVOLTA <> 0) OR (ECR_STATUT = 5))"},
      {toeReleve, "AND (ECR_STATUT = 3)"},
      {toeJAFO, "AND ((ECR_REF = \"@JAFO\") OR (ECR_STATUT = 2))"},
      {toeQuib, "AND (ECR_STATUT = 4)"},
      {toeImport, "AND (ECR_STATUT = 1)"},
      {toeRobot, "AND (ECR_STATUT = 7)"},
      {toeAPI, ""}};
  for (const auto& [o, clause] : origines) EXPECT_EQ(ClauseOrigineEcr(o), clause) << static_cast<int>(o);
  EXPECT_EQ(ClauseFiltreEcr(tfeToutes), "");
  EXPECT_EQ(ClauseFiltreEcr(tfeVerifier), "AND (ECR_VERIF = 'O')");
  EXPECT_EQ(ClauseFiltreEcr(tfeNonVerifier), "AND ((ECR_VERIF IS NULL) OR (ECR_VERIF = ''))");
}

TEST(ListeEcrituresTexte, ConditionsDeRecherche) {
  struct TCas {
    TTypeRechercheEcr Type;
    const char* Texte;
    bool MultiDevise;
    const char* Condition;
  };
  const std::vector<TCas> cas = {
      {treDate, "12/03", false, " AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) = DATESERIAL(2026, 3, 12)) "},
      {treDate, "12/03/2024", false, " AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) = DATESERIAL(2024, 3, 12)) "},
      {treDate, "31/04/2024", false, ""},
      {treDate, "mars", false, ""},
      {treSomme, "120", false, " AND ((LE_DEB_PIV = 120) OR (LE_CRE_PIV = 120))"},
      {treSomme, "12,5", true,
       " AND ((LE_DEB_ORG = 12.5) OR (LE_CRE_ORG = 12.5) OR (LE_DEB_PIV = 12.5) OR (LE_CRE_PIV = 12.5))"},
      {treSomme, "douze", false, ""},
      {treLibelle, "L'\"AB", false, " AND (LE_LIB LIKE \"L'\"\"AB*\")"},
      {trePiece, "FA", false, " AND (LE_PIECE LIKE \"FA*\")"},
      {treFacture, "F1", false, " AND (LE_FACTURE LIKE \"F1*\")"},
      {treCompte, "401", false, " AND (CPT_CODE LIKE \"401*\")"}};
  for (const TCas& c : cas) EXPECT_EQ(ConditionRechercheEcr(c.Type, c.Texte, c.MultiDevise, 2026), c.Condition) << c.Texte;

  // The search narrows a copy of the list's statement on its WHERE line; "*" on the accounts of a purchase or sales
  // piece journal puts the counterpart side first.
  const std::vector<std::string> liste = {"SELECT", "WHERE (A) ", "ORDER BY CPT_CODE ASC, X"};
  EXPECT_EQ(LignesSQLRechercheEcr(liste, " AND (B)", treLibelle, "*", true, 1),
            (std::vector<std::string>{"SELECT", "WHERE (A)  AND (B)", "ORDER BY CPT_CODE ASC, X"}));
  EXPECT_EQ(LignesSQLRechercheEcr(liste, " AND (B)", treCompte, "*", true, 1).back(),
            " ORDER BY CPT_CODE LIKE \"F*\" DESC, CPT_CODE LIKE \"6*\" DESC, CPT_CODE ASC, X");
  EXPECT_EQ(LignesSQLRechercheEcr(liste, " AND (B)", treCompte, "*", true, 2).back(),
            " ORDER BY CPT_CODE LIKE \"C*\" DESC, CPT_CODE LIKE \"7*\" DESC, CPT_CODE ASC, X");
  EXPECT_EQ(LignesSQLRechercheEcr(liste, " AND (B)", treCompte, "*", false, 1).back(), liste.back());
  EXPECT_EQ(LignesSQLRechercheEcr(liste, " AND (B)", treCompte, "*", true, 4).back(), liste.back());
}

TEST(ListeEcrituresTexte, TitresSelectionEtMarque) {
  EXPECT_EQ(TitreSansTri("Date>"), "Date");
  EXPECT_EQ(TitreSansTri("Pièce<"), "Pièce");
  EXPECT_EQ(SensApresClicTitre(1, 1, ">"), "<");
  EXPECT_EQ(SensApresClicTitre(1, 1, "<"), ">");
  EXPECT_EQ(SensApresClicTitre(2, 1, "<"), ">");
  EXPECT_FALSE(ColonneTriable(14));
  EXPECT_TRUE(ColonneTriable(13));

  std::vector<int32_t> s;
  SelectionnerEcritureListe(s, 5, true, false);
  SelectionnerEcritureListe(s, 5, false, true);  // the only entry selected stays
  EXPECT_EQ(s, std::vector<int32_t>{5});
  SelectionnerEcritureListe(s, 7, false, true);
  SelectionnerEcritureListe(s, -1, false, true);
  EXPECT_EQ(s, (std::vector<int32_t>{5, 7}));
  SelectionnerEcritureListe(s, 5, false, true);
  EXPECT_EQ(s, std::vector<int32_t>{7});
  SelectionnerEcritureListe(s, 3, true, true);
  EXPECT_EQ(s, std::vector<int32_t>{3});

  EXPECT_EQ(ValeurMarqueVerification("O"), "");
  EXPECT_EQ(ValeurMarqueVerification(""), "O");
  EXPECT_EQ(LibelleMarqueVerification(0, false), "Marquer comme vérifiée l'écriture sélectionnée");
  EXPECT_EQ(LibelleMarqueVerification(1, true), "Retirer la vérification de l'écriture sélectionnée");
  EXPECT_EQ(LibelleMarqueVerification(3, false), "Marquer comme vérifiées les écritures sélectionnées");
  EXPECT_EQ(LibelleMarqueVerification(3, true), "Retirer la vérification des écritures sélectionnées");
}

TEST(ListeEcrituresTexte, DessinDesCellules) {
  TGestionCouleur::AffecterCouleur();
  const std::vector<int32_t> selection = {7};
  TEtatListeEcr etat;
  etat.Selection = &selection;
  etat.NatureJnl = 1;
  etat.FinExercice = EncodeDate(2024, 12, 31);
  TLigneListeEcr l;
  l.EcrCode = 3;
  l.Annee = 2025;
  l.Mois = 1;
  l.Jour = 5;
  l.CptCode = "607000";
  l.Let = "AB";
  l.LetP1 = true;
  l.Regl = "C";
  l.Mon = "E";
  // An N+1 line on yellow; its lettering in N+1 with a star; no payment letter on an account without payment terms.
  EXPECT_EQ(RenduCelluleListe(1, l, etat).Fond, TGestionCouleur::StringToColorVR("JAUNE_VR"));
  EXPECT_EQ(RenduCelluleListe(8, l, etat).Texte, "AB*");
  EXPECT_EQ(RenduCelluleListe(12, l, etat).Texte, "");
  EXPECT_EQ(RenduCelluleListe(13, l, etat).Police, clGreen);
  l.LetP1 = false;
  l.CptCode = "F001";
  l.Mon = "D";
  EXPECT_EQ(RenduCelluleListe(8, l, etat).Texte, "AB");
  EXPECT_EQ(RenduCelluleListe(12, l, etat).Texte, "C");
  EXPECT_EQ(RenduCelluleListe(13, l, etat).Police, clRed);
  // The note mark: the line's note, else the entry's; blanks and a trailing NUL are no note.
  for (const auto& [ligne, ecriture, marque] : std::vector<std::tuple<std::string, std::string, bool>>{
           {"", "", false}, {std::string(" \0", 2), "  ", false}, {"", "Voir", true}, {"Voir", "", true}}) {
    l.NoteLigne = ligne;
    l.NoteEcriture = ecriture;
    EXPECT_EQ(RenduCelluleListe(7, l, etat).Marque, marque) << ligne << "/" << ecriture;
  }
  // A blocked entry, selected: highlighted only while the grid has the focus.
  l.EcrCode = 7;
  l.ColBloque = "JD";
  EXPECT_EQ(RenduCelluleListe(1, l, etat).Fond, TGestionCouleur::StringToColorVR("ROUGE_VR"));
  EXPECT_TRUE(RenduCelluleListe(0, l, etat).Marque);  // the selection mark shows all the same
  etat.Focus = true;
  EXPECT_EQ(RenduCelluleListe(1, l, etat).Fond, clHighlight);
  EXPECT_TRUE(RenduCelluleListe(0, l, etat).Marque);
  // The entry open for correction is silver even when selected.
  etat.NumEcr = 7;
  EXPECT_EQ(RenduCelluleListe(1, l, etat).Fond, clSilver);
  // A date that cannot be built gives the normal background.
  TLigneListeEcr mauvaise;
  mauvaise.Annee = 2024;
  mauvaise.Mois = 2;
  mauvaise.Jour = 31;
  EXPECT_EQ(RenduCelluleListe(1, mauvaise, TEtatListeEcr{}).Fond, clWindow);
}

// The document mark: which link counts by journal type, then a bank-statement reference, then a web link when the
// dossier shows them; the other marks take the tick.
TEST(ListeEcrituresTexte, MarqueDuDocument) {
  struct {
    const char* JnlType;
    const char *LeGed, *EcrGed, *LeUrl;
    bool UrlPiece;
    int32_t Image;
  } const cas[] = {
      {"B", "GED;4", "", "", false, ImageListeGED},        // a slip line's own link
      {"B", "", "GED;4", "", false, ImageListeGED},        // else its entry's
      {"P", "", "GED;4", "", false, ImageListeGED},
      {"P", "GED;4", "", "", false, ImageListeGED},        // a piece journal falls back on the line's
      {"P", "X", "GED;4", "", false, ImageListeGED},
      {"B", "X", "GED;4", "", false, -1},                   // the line's link hides the entry's in a slip journal
      {"", "GED;4", "GED;4", "", false, -1},                // no journal type: no link
      {"P", "", "RUZ-SFT-12", "", false, ImageListePlanComptable},
      {"P", "", "", "https://x", true, ImageListePlanComptable},
      {"P", "", "", "https://x", false, -1},
      {"P", "", "", "  ", true, -1},
  };
  for (const auto& c : cas) {
    TLigneListeEcr l;
    l.LeGed = c.LeGed;
    l.EcrGed = c.EcrGed;
    l.LeUrl = c.LeUrl;
    TEtatListeEcr etat;
    etat.JnlType = c.JnlType;
    etat.UrlPiece = c.UrlPiece;
    const TRenduCelluleEcr r = RenduCelluleListe(18, l, etat);
    EXPECT_EQ(r.Image, c.Image) << c.JnlType << "/" << c.LeGed << "/" << c.EcrGed << "/" << c.LeUrl;
    EXPECT_EQ(r.Marque, c.Image >= 0);
  }
  TLigneListeEcr l;
  l.Ext = true;
  EXPECT_EQ(RenduCelluleListe(9, l, TEtatListeEcr{}).Image, ImageListeOK);
  l.Ext = false;
  EXPECT_EQ(RenduCelluleListe(9, l, TEtatListeEcr{}).Image, -1);
}

TEST(ListeEcrituresTexte, CadreDuCurseurEtSeparateurDesEcritures) {
  // The separator above an entry's first line, by sort column and journal type.
  struct TCas {
    int32_t Tri;
    const char* JnlType;
    bool Separateur;
  };
  for (const TCas& c : {TCas{1, "B", true}, TCas{2, "B", true}, TCas{11, "B", true}, TCas{0, "P", true},
                        TCas{13, "PA", true}, TCas{0, "B", false}, TCas{13, "", false}, TCas{4, "P", false},
                        TCas{10, "P", false}, TCas{6, "B", false}}) {
    EXPECT_EQ(TraitsCelluleListe(5, 1, 14, false, 0, c.Tri, c.JnlType).Separateur, c.Separateur) << c.Tri << c.JnlType;
    // Never inside an entry.
    EXPECT_FALSE(TraitsCelluleListe(5, 1, 14, false, 1, c.Tri, c.JnlType).Separateur) << c.Tri << c.JnlType;
  }
  // The frame: top and bottom on the cursor's row only, its sides on the first and last columns shown.
  const auto cadre = [](int32_t Colonne, bool Curseur) {
    const TTraitsCelluleEcr t = TraitsCelluleListe(Colonne, 1, 13, Curseur, 2, 4, "P");
    return Format("%d%d%d%d", t.CadreHaut, t.CadreBas, t.CadreGauche, t.CadreDroit);
  };
  EXPECT_EQ(cadre(1, true), "1110");
  EXPECT_EQ(cadre(6, true), "1100");
  EXPECT_EQ(cadre(13, true), "1101");
  EXPECT_EQ(cadre(14, true), "1100");
  EXPECT_EQ(cadre(1, false), "0000");
  EXPECT_EQ(cadre(13, false), "0000");
}

// A view that keeps the texts it is given.
class TVueMemoire : public IVueSaisieEcr, public IEditCompteSaisi {
public:
  std::map<int, std::string> Textes;
  std::map<int, Currency> Montants;
  std::string Texte(TZoneSaisieEcr Zone) const override {
    const auto p = Textes.find(Zone);
    return p == Textes.end() ? std::string() : p->second;
  }
  void DefinirTexte(TZoneSaisieEcr Zone, const std::string& T) override { Textes[Zone] = T; }
  Currency Montant(TZoneSaisieEcr Zone) const override {
    const auto p = Montants.find(Zone);
    return p == Montants.end() ? Currency() : p->second;
  }
  void DefinirMontant(TZoneSaisieEcr Zone, Currency M) override { Montants[Zone] = M; }
  void Focaliser(TZoneSaisieEcr) override {}
  void ActiverZone(TZoneSaisieEcr, bool) override {}
  TZoneSaisieEcr ZoneFocus() const override { return zseAutre; }
  IEditCompteSaisi& EditCompteLigne() override { return *this; }
  bool ChoisirJournal(std::string&, bool) override { return false; }
  void DefinirRechercheCompte(bool) override {}
  void AfficherTitre(const std::string&) override {}
  void AfficherJournal(const std::string&, bool) override {}
  void AfficherPeriode(const std::string&, bool) override {}
  void AfficherMonnaie(const std::string&, bool) override {}
  void AfficherPanneauChoix(bool) override {}
  void ActiverSaisie(bool) override {}
  void AfficherExtournable(bool, bool) override {}
  bool Extournable() const override { return false; }
  void AfficherJoursDifferents(bool) override {}
  void AfficherLigne(int32_t, const TLigneEcriture&, bool) override {}
  void ViderLignes() override {}
  void SupprimerRangee(int32_t) override {}
  void MarquerLigneModifiee(int32_t) override {}
  void AfficherTotaux(Currency, Currency, Currency, Currency) override {}
  void AfficherCompteCourant(const std::string&, int32_t) override {}
  void AfficherSoldeCompte(Currency) override {}
  void AfficherTresorerie(bool, Currency, Currency, bool) override {}
  void ActiverValider(bool) override {}
  void ListeRechargee() override {}
  void ActiverResultatsRecherche(bool Actif) override { ResultatsActifs = Actif; }
  bool PleinEcran() const override { return false; }
  void DefinirPleinEcran(bool) override {}
  void DefinirMoisEnCours(bool) override {}
  void Fermer(bool) override {}
  // IEditCompteSaisi.
  std::string Texte() const override { return Texte(zseCompte); }
  void SetTexte(const std::string& T) override { Textes[zseCompte] = T; }
  void Focaliser() override {}
  bool ResultatsActifs = false;
};

class ListeEcrituresMagasin : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const auto& [code, categ] : std::vector<std::pair<const char*, const char*>>{
             {"607000", "G"}, {"F001", "F"}, {"512000", "G"}, {"706000", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"Compte %s\", "
                 "\"%s\", \"N\", FALSE)",
                 code, code, categ));
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"HA\", \"Achats\", 1, \"P\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"BQ\", \"Banque\", 4, \"B\")");
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableJOURNAL()});
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }

  // An entry posted by the direct generator: its lines "account:debit:credit:label"; its code.
  static int32_t Ecriture(const std::string& Jnl, int Mois, int Jour, const std::vector<std::string>& Lignes,
                          const std::string& Piece = "P1") {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, static_cast<uint8_t>(Mois), 'E', Jnl, false, "", "", TStatutEcriture::tseSaisie, 0, 0),
              eeOk);
    for (const std::string& l : Lignes) {
      std::vector<std::string> c(1);
      for (const char x : l) {
        if (x == ':')
          c.emplace_back();
        else
          c.back() += x;
      }
      EXPECT_EQ(g._AjouterLigne(static_cast<uint8_t>(Jour), Piece, "", c[3], Currency::DepuisDouble(std::stod(c[1])),
                                Currency::DepuisDouble(std::stod(c[2])), c[0], "", 1.0, 0, 'R', Currency(), "", "", "",
                                false, Currency(), "", ""),
                eeOk);
    }
    EXPECT_EQ(g.Valider(false), eeOk);
    return g.GetEcriture().ECR_CODE;
  }
  // The list of the journal up to the month, or of that month alone.
  void Charger(TSaisieEcrStandard& s, const std::string& Jnl, int Mois, bool MoisEnCours = false) {
    Vue.Textes[zseJournal] = Jnl;
    Vue.Textes[zseMois] = Format("%.2d", Mois);
    Vue.Textes[zseAnnee] = "2024";
    s.MoisEnCours = MoisEnCours;
    s.PeriodeQuittee();
  }
  static std::vector<std::string> Codes(TKELQuery& q, const char* Champ = "ECR_CODE") {
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName(Champ).AsString());
    return r;
  }
  TVueMemoire Vue;
};

TEST_P(ListeEcrituresMagasin, PeriodeTrisEtDateDesBordereaux) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t jan = Ecriture("HA", 1, 10, {"607000:10:0:a", "F001:0:10:a"});
  const int32_t mar20 = Ecriture("HA", 3, 20, {"607000:30:0:c", "F001:0:30:c"});
  const int32_t mar5 = Ecriture("HA", 3, 5, {"607000:20:0:b", "F001:0:20:b"});
  Ecriture("HA", 4, 1, {"607000:40:0:d", "F001:0:40:d"});
  TSaisieEcrStandard s(Vue);
  s.PreparerOuverture(-1, -1);
  Charger(s, "HA", 3);
  TKELQuery& q = s.QueryLIGNE_ECRITURE();
  // Everything up to the end of March, by date: the day orders a piece journal's entries.
  EXPECT_EQ(Codes(q), (std::vector<std::string>{std::to_string(jan), std::to_string(jan), std::to_string(mar5),
                                                std::to_string(mar5), std::to_string(mar20), std::to_string(mar20)}));
  Charger(s, "HA", 3, true);
  EXPECT_EQ(Codes(q).size(), 4u);
  // Every sort column opens on the store; a title click turns the order over and keeps the filters.
  for (int c = 0; c <= 14; ++c) {
    s.ChargerListeEcritures(c, c % 2 == 0 ? ">" : "<", false, tfeToutes, toeToutes);
    EXPECT_EQ(q.RecordCount(), 4) << c;
  }
  s.FiltrerOrigine(toeSaisie);
  s.ClicTitre(4);
  EXPECT_EQ(s.OrdreTriVisuEcr(), 4);
  EXPECT_EQ(s.FiltreOrigineEnCours(), toeSaisie);
  s.ClicTitre(14);  // "V." does not sort
  EXPECT_EQ(s.OrdreTriVisuEcr(), 4);
  // Any other reload ends the filters.
  s.ChargerListeDefaut();
  EXPECT_EQ(s.FiltreOrigineEnCours(), toeToutes);

  // A slip journal sorts on the month: its entries of a month keep the order of their codes whatever their days.
  const int32_t b20 = Ecriture("BQ", 3, 20, {"512000:5:0:x", "706000:0:5:x"});
  const int32_t b5 = Ecriture("BQ", 3, 5, {"512000:6:0:y", "706000:0:6:y"});
  Charger(s, "BQ", 3);
  EXPECT_EQ(Codes(q), (std::vector<std::string>{std::to_string(b20), std::to_string(b20), std::to_string(b5),
                                                std::to_string(b5)}));
  // Locating an entry the list lacks.
  EXPECT_TRUE(s.PositionnerSurEcriture(b5));
  EXPECT_EQ(q.FieldByName("ECR_CODE").AsInteger(), b5);
  try {
    s.PositionnerSurEcriture(jan);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), Format("Ecriture %d non trouvé !", jan));
  }
}

TEST_P(ListeEcrituresMagasin, RechercheDansLaListe) {
  if (!Ouvert()) GTEST_SKIP();
  Ecriture("HA", 3, 5, {"607000:120:0:L'\"AB achat", "F001:0:120:Facture AB"});
  Ecriture("HA", 3, 6, {"706000:0:30:ABC", "F001:30:0:xAB"});
  TSaisieEcrStandard s(Vue);
  s.PreparerOuverture(-1, -1);
  Charger(s, "HA", 3);
  TKELQuery& q = s.QueryLIGNE_ECRITURE();
  const auto trouves = [&](TTypeRechercheEcr Type, const std::string& Texte) {
    s.Rechercher(Type, Texte);
    std::vector<std::string> r;
    for (const int32_t le : s.LstRecherche)
      r.push_back(Lignes(Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", le)).at(0));
    return r;
  };
  // Quotes typed in a label are literals (a stored label has its double quotes turned into blanks); the label must
  // begin with the text.
  EXPECT_EQ(trouves(treLibelle, "L' AB"), std::vector<std::string>{"607000"});
  EXPECT_TRUE(trouves(treLibelle, "L'\"AB").empty());
  EXPECT_EQ(trouves(treLibelle, "AB"), std::vector<std::string>{"706000"});
  EXPECT_FALSE(Vue.ResultatsActifs);
  // An amount is found on either side; the cursor goes to the first line found.
  EXPECT_EQ(trouves(treSomme, "120"), (std::vector<std::string>{"607000", "F001"}));
  EXPECT_TRUE(Vue.ResultatsActifs);
  EXPECT_EQ(q.FieldByName("LE_CODE").AsInteger(), s.LstRecherche.front());
  EXPECT_TRUE(trouves(treSomme, "abc").empty());
  EXPECT_TRUE(trouves(treDate, "31/04/2024").empty());
  EXPECT_EQ(trouves(treDate, "06/03/2024").size(), 2u);
  // "*" on a purchase piece journal: suppliers first, then class 6, then the rest in the list's order.
  EXPECT_EQ(trouves(treCompte, "*"), (std::vector<std::string>{"F001", "F001", "607000", "706000"}));
}

TEST_P(ListeEcrituresMagasin, FiltresDOrigineEtMarqueDeVerification) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t saisie = Ecriture("HA", 3, 5, {"607000:1:0:s", "F001:0:1:s"});
  const int32_t jafo = Ecriture("HA", 3, 6, {"607000:2:0:j", "F001:0:2:j"});
  const int32_t web = Ecriture("HA", 3, 7, {"607000:3:0:w", "F001:0:3:w"});
  const int32_t import = Ecriture("HA", 3, 8, {"607000:4:0:i", "F001:0:4:i"});
  Sql(Format("UPDATE ECRITURE SET ECR_REF = \"@JAFO\" WHERE ECR_CODE = %d", jafo));
  Sql(Format("UPDATE ECRITURE SET ECR_IVOLTA = DATESERIAL(2024, 3, 7) WHERE ECR_CODE = %d", web));
  Sql(Format("UPDATE ECRITURE SET ECR_STATUT = 1 WHERE ECR_CODE = %d", import));
  TSaisieEcrStandard s(Vue);
  s.PreparerOuverture(-1, -1);
  Charger(s, "HA", 3);
  TKELQuery& q = s.QueryLIGNE_ECRITURE();
  const auto entrees = [&] {
    std::vector<int32_t> r;
    for (q.First(); !q.Eof(); q.Next())
      if (r.empty() || r.back() != q.FieldByName("ECR_CODE").AsInteger()) r.push_back(q.FieldByName("ECR_CODE").AsInteger());
    return r;
  };
  struct TCas {
    TOrigineEcr Origine;
    std::vector<int32_t> Entrees;
  };
  for (const TCas& c : std::vector<TCas>{{toeSaisie, {saisie}},
                                         {toeJAFO, {jafo}},
                                         {toeIPraxova, {web}},
                                         {toeImport, {import}},
                                         {toeToutes, {saisie, jafo, web, import}}}) {
    s.FiltrerOrigine(c.Origine);
    EXPECT_EQ(entrees(), c.Entrees) << static_cast<int>(c.Origine);
  }

  // Three entries selected, the cursor on a verified one: all three lose the mark, the selection is emptied.
  Sql(Format("UPDATE ECRITURE SET ECR_VERIF = \"O\" WHERE ECR_CODE = %d", jafo));
  s.ChargerListeDefaut();
  s.PositionnerSurEcriture(jafo);
  s.LstEcrCodeSelect = {saisie, jafo, web};
  s.MarquerVerification();
  EXPECT_TRUE(s.LstEcrCodeSelect.empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_VERIF = \"O\""), std::vector<std::string>{"0"});
  // The cursor on an unverified one: all are marked; with "Vérifiées" in force, unmarking empties the list.
  s.PositionnerSurEcriture(saisie);
  s.LstEcrCodeSelect = {saisie, web};
  s.MarquerVerification();
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE ECR_VERIF = \"O\" ORDER BY ECR_CODE"),
            (std::vector<std::string>{std::to_string(saisie), std::to_string(web)}));
  s.FiltrerVerification(tfeVerifier);
  EXPECT_EQ(entrees(), (std::vector<int32_t>{saisie, web}));
  s.FiltrerVerification(tfeNonVerifier);
  EXPECT_EQ(entrees(), (std::vector<int32_t>{jafo, import}));
  s.FiltrerVerification(tfeVerifier);
  s.PositionnerSurEcriture(saisie);
  s.LstEcrCodeSelect = {saisie, web};
  s.MarquerVerification();
  EXPECT_TRUE(entrees().empty());
  EXPECT_EQ(s.FiltreEcritureEnCours(), tfeVerifier);
}

// The swap of an entry's sides, on each store: its analytic rows follow (two columns exchanged in place are not read
// alike by every store); a line refused undoes the stored rows and the lines held.
TEST_P(ListeEcrituresMagasin, InversionDesSensEtDeLAnalytique) {
  if (!Ouvert()) GTEST_SKIP();
  const int32_t ecr = Ecriture("HA", 3, 5, {"607000:100:0:a", "F001:0:100:a"});
  const std::string charge =
      Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"607000\"", ecr)).at(0);
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB, ANA_CRE, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) "
      "VALUES (" + charge + ", \"A\", 60, 0, 60, 0, 60, 0)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB, ANA_CRE, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) "
      "VALUES (" + charge + ", \"B\", 40, 0, 40, 0, 40, 0)");
  const auto lignes = [ecr] {
    return Lignes(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY "
                         "CPT_CODE",
                         ecr));
  };
  const auto analytique = [&charge] {
    return Lignes("SELECT ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV FROM ANALYTIQUE WHERE LE_CODE = " +
                  charge + " ORDER BY ANA_N1");
  };
  // With the line checks on, the supplier's line may not go to the debit of a purchase journal: the first line,
  // swapped already, is given back, stored and held.
  {
    TGenererEcriture h;
    h.ChargerEcriture(ecr, false);
    int32_t refus = 0;
    h.SetControles(true);
    h.SetMethodeErreurEcriture([&refus](TErreurEcriture& Erreur) {
      if (Erreur != eeOk) ++refus;
    });
    EXPECT_THROW(InverserLignesEcriture(h, nullptr), EAbort);
    EXPECT_EQ(refus, 1);
    EXPECT_EQ(lignes(), (std::vector<std::string>{"607000|100|0", "F001|0|100"}));
    EXPECT_EQ(analytique(), (std::vector<std::string>{"A|60|0|60|0", "B|40|0|40|0"}));
    EXPECT_EQ(h.LLignes(0).LE_DEB_ORG, Currency::DepuisEntier(100));
  }
  TGenererEcriture g;
  g.ChargerEcriture(ecr, false);
  InverserLignesEcriture(g, nullptr);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"607000|0|100", "F001|100|0"}));
  EXPECT_EQ(analytique(), (std::vector<std::string>{"A|0|60|0|60", "B|0|40|0|40"}));
  EXPECT_EQ(g.LLignes(0).LE_CRE_ORG, Currency::DepuisEntier(100));
}

KEL_INSTANCIER_MAGASINS(ListeEcrituresMagasin);

}  // namespace
}  // namespace kel
