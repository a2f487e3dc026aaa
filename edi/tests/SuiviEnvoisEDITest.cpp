// The follow-up of the filings on the log of a real firm's commons: the statement of each filter run on the
// base, the right a row asks, the file of a row once moved into the history, and the selection table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dossier/tests/DossierOuvertTest.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/SuiviEnvoisEDI.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Rows go in through the real log insertion and come back through the statement built from the
// filters, so a test compares nothing but filing numbers.
class SuiviEnvoisEDI : public TDossierOuvertTest {
protected:
  // The two answer levels are set by a separate UPDATE on the code the insertion returned. An
  // empty argument becomes NULL, so "A" and "" store A and NULL; with both empty the row stays as
  // inserted.
  static void Ligne(const char* Dossier, const char* Type, const char* Num, const char* Acs, const char* Acc,
                    const char* Col = "", TDateTime Date = EncodeDate(2025, 3, 5)) {
    TLigneJournalEDI l;
    l.CAB_CODE = "1";
    l.DOS_CODE = Dossier;
    l.GET_NUM = Num;
    l.GET_MILLESIME = 2025;
    l.GET_DATE = Date;
    l.GET_TYPE_EDI = Type;
    l.GET_TYPE_ENVOI = "R";
    l.GET_COL_CODE = Col;
    l.GET_ROF = "TVA1";
    const int32_t code = InsererLigneJournalEDI(l);
    if (*Acs || *Acc)
      Sql(Format("UPDATE GEN_EDI_TDFC SET GET_NIVEAU_ACS = %s, GET_NIVEAU_ACC = %s WHERE GET_CODE = %d",
                 *Acs ? ("\"" + std::string(Acs) + "\"").c_str() : "NULL",
                 *Acc ? ("\"" + std::string(Acc) + "\"").c_str() : "NULL", code),
          "DB_C_COMPTA");
  }
  // The filter statement runs as a subquery to keep GET_NUM alone. The outer SELECT sets no order,
  // so an expected list of several numbers depends on the order of the inner rows.
  static std::vector<std::string> Nums(const TFiltresEnvoisEDI& f) {
    std::vector<std::string> r;
    for (const std::string& l : Lignes("SELECT GET_NUM FROM (" + RequeteEnvoisEDI(f) + ")", "DB_C_COMPTA")) r.push_back(l);
    return r;
  }
  // Cabinet and year match the constants written by Ligne, so the rows of the letter come back
  // until a test sets a further criterion.
  static TFiltresEnvoisEDI Filtres(const char* Lettre) {
    TFiltresEnvoisEDI f;
    f.Lettre = Lettre;
    f.CodeCabinet = "1";
    f.Millesime = 2025;
    return f;
  }
};

TEST_F(SuiviEnvoisEDI, FamilleResultatDossiersEtCollaborateur) {
  Ligne("D1", "T", "T-ACCEPTE", "A", "A", "JD");
  Ligne("D1", "T", "T-ATTENTE", "A", "", "JD");
  Ligne("D1", "T", "T-REPONSE", "", "R", "MP");
  Ligne("D2", "T", "T-REFUS", "A", "T", "MP", EncodeDate(2025, 6, 1));
  Ligne("D1", "F", "F-LIASSE", "", "");
  Ligne("D2", "T", "T-ANOMALIE", "P", "A", "JD");

  TFiltresEnvoisEDI f = Filtres("T");
  // Six rows are written and five carry the letter T; F-LIASSE is the one left out.
  EXPECT_EQ(Nums(f).size(), 5u);
  // A partner's acceptance still waiting for the recipient is in neither of these two, a request answered
  // ("R") has no report.
  f.Resultat = "Acceptée";
  EXPECT_EQ(Nums(f), (std::vector<std::string>{"T-ACCEPTE"}));
  f.Resultat = "Sans compte rendu";
  EXPECT_EQ(Nums(f), (std::vector<std::string>{"T-REPONSE"}));
  f.Resultat = "Refusée";
  // The second level decides here: the partner level of T-REFUS is A, yet its T makes the filing
  // refused.
  EXPECT_EQ(Nums(f), (std::vector<std::string>{"T-REFUS"}));
  f.Resultat = "Acceptée avec anomalie(s)";
  // T-ANOMALIE has A at the second level like T-ACCEPTE; the P at the first level is what moves it
  // out of "Acceptée" into this result.
  EXPECT_EQ(Nums(f), (std::vector<std::string>{"T-ANOMALIE"}));

  // The letter "*" leaves the kind open and the family narrows instead: TDFC keeps the F row and
  // drops the five T rows.
  f = Filtres("*");
  f.Famille = "TDFC";
  EXPECT_EQ(Nums(f), (std::vector<std::string>{"F-LIASSE"}));
  f = Filtres("T");
  f.FiltreDossier = true;
  f.DossierDebut = "D2";
  f.DossierFin = "ZZZZ";
  f.Fin = EncodeDate(2025, 5, 31);
  // The range D2 to ZZZZ leaves T-REFUS and T-ANOMALIE; the end date of 31 May then drops T-REFUS,
  // dated 1 June.
  EXPECT_EQ(Nums(f), (std::vector<std::string>{"T-ANOMALIE"}));
  // A typed value is a literal, whatever it holds.
  f = Filtres("T");
  f.Collaborateur = "JD\") OR (1 = 1";
  // No row carries this code, so the list is empty only if the quote inside it stays part of the
  // value compared.
  EXPECT_TRUE(Nums(f).empty());
  f.Collaborateur = "MP";
  EXPECT_EQ(Nums(f), (std::vector<std::string>{"T-REPONSE", "T-REFUS"}));
  f = Filtres("T");
  f.Millesime = 2024;
  EXPECT_TRUE(Nums(f).empty());
  // D2 has two T rows of 2025 and the year comes out once: the statement gives distinct years.
  EXPECT_EQ(Lignes(RequeteMillesimeEnvoisEDI("T", "1", "D2"), "DB_C_COMPTA"), (std::vector<std::string>{"2025"}));
}

TEST(SelectionEnvoisEDI, TableDesSelectionsDroitsEtPeriode) {
  const TSelectionEnvoisEDI tva = SelectionEnvoisEDI(teTVA);
  EXPECT_EQ(tva.Lettre, "T");
  EXPECT_FALSE(tva.TypeDeclVisible);
  EXPECT_FALSE(tva.PremierVisible);
  EXPECT_FALSE(tva.Paie);
  EXPECT_EQ(TitreGestionEnvoisEDI(tva, "1", "Cabinet Un"), "Gestion des envois EDI TVA du cabinet \"1 - Cabinet Un\"");
  EXPECT_EQ(TitreGestionEnvoisEDI(SelectionEnvoisEDI(tePAYE), "1", "C"), "Gestion des envois EDI-Paiement du cabinet \"1 - C\"");
  // The selection of all kinds has no wording of its own, and the title must not keep a double
  // space in its place.
  EXPECT_EQ(TitreGestionEnvoisEDI(SelectionEnvoisEDI(teTous), "1", "C"), "Gestion des envois EDI du cabinet \"1 - C\"");
  EXPECT_TRUE(SelectionEnvoisEDI(teDucsMutuelle).Paie);
  EXPECT_EQ(SelectionEnvoisEDI(teDucsMutuelle).Lettre, "£");

  // The right follows the family; a list of dossiers narrows further.
  std::vector<std::string> demandes;
  // The callback notes each right asked before it answers, so the test can check both the function
  // code and the number of requests.
  auto droit = [&demandes](const std::string& Fonction, const std::string& Dossier) {
    demandes.push_back(Fonction + " " + Dossier);
    return Dossier != "D2";
  };
  EXPECT_TRUE(EnvoiEDIVisible("T", "D1", {}, droit));
  EXPECT_FALSE(EnvoiEDIVisible("T", "D2", {}, droit));
  EXPECT_TRUE(EnvoiEDIVisible("S", "D1", {}, droit));
  EXPECT_TRUE(EnvoiEDIVisible("F", "D1", {}, droit));
  // An empty list of dossiers sets no limit, while a list without D1 hides the row.
  EXPECT_FALSE(EnvoiEDIVisible("F", "D1", {"D3"}, droit));
  // Five calls leave four requests: the row outside the list {"D3"} is turned down without asking
  // for the right.
  EXPECT_EQ(demandes, (std::vector<std::string>{"RETV D1", "RETV D2", "PEDI D1", "CEDI D1"}));

  // The kind and the code decide together: X gives nothing for U but "Eve." for D. For S, code 01
  // returns the period passed in, while 04 ignores it and gives "Eve.".
  EXPECT_EQ(PeriodeEnvoiEDI("U", "X", ""), "");
  EXPECT_EQ(PeriodeEnvoiEDI("B", "0", ""), "");
  EXPECT_EQ(PeriodeEnvoiEDI("D", "X", ""), "Eve.");
  EXPECT_EQ(PeriodeEnvoiEDI("S", "01", "2025-03"), "2025-03");
  EXPECT_EQ(PeriodeEnvoiEDI("S", "04", "2025-03"), "Eve.");
  EXPECT_EQ(PeriodeEnvoiEDI("T", "TVA1", ""), "TVA1");
  // This function takes the kind by name, not by letter. For DUCS the code itself is shown, except
  // 0, which gives an empty text.
  EXPECT_EQ(PeriodeEditionPaieEDI("DUCS", "0", ""), "");
  EXPECT_EQ(PeriodeEditionPaieEDI("DUCS", "3", ""), "3");
  EXPECT_EQ(PeriodeEditionPaieEDI("DNA", "15", ""), "Eve.");
  EXPECT_EQ(PeriodeEditionPaieEDI("DSN", "06", "2025-03"), "2025-03");
  EXPECT_EQ(PeriodeEditionPaieEDI("DADSU", "1", ""), "");
  // Lines are cut at the line break, then at the first equals sign, so "a=b" survives as a value.
  // The line without a sign is dropped, which the size of 3 confirms.
  const auto att = LireAttestationOG("ATTOGARS=Centre Un\r\nATTDOSPROF1=Médecin\r\nsans signe\r\nATTDOSTXT1L2=a=b");
  EXPECT_EQ(att.at("ATTOGARS"), "Centre Un");
  EXPECT_EQ(att.at("ATTDOSPROF1"), "Médecin");
  EXPECT_EQ(att.at("ATTDOSTXT1L2"), "a=b");
  EXPECT_EQ(att.size(), 3u);
}

TEST(FichierEnvoiEDI, FichierDeplaceDansLHistorique) {
  // The process number in the name keeps two runs on one machine from sharing, and deleting, the
  // same folder.
  const fs::path d = fs::temp_directory_path() / ("fichier_envoi_edi_" + std::to_string(::getpid()));
  fs::create_directories(d / "Historique" / "TVA");
  std::ofstream(d / "Historique" / "TVA" / "D1.TVA") << "x";
  std::string erreur;
  // The path asked for is the one from before the move, where nothing exists any more; the file is
  // found by trying the sub-folders of the list.
  EXPECT_EQ(FichierEnvoiEDI((d / "D1.TVA").string(), SousDossiersListeEnvoisEDI(), erreur),
            (d / "Historique" / "TVA" / "D1.TVA").string());
  EXPECT_EQ(erreur, "");
  EXPECT_EQ(FichierEnvoiEDI((d / "D2.TVA").string(), SousDossiersListeEnvoisEDI(), erreur), "");
  EXPECT_EQ(erreur, "Le fichier EDI est introuvable !");
  // An empty reference has its own message, so the user can tell a row without a file from a file
  // that has gone.
  EXPECT_EQ(FichierEnvoiEDI("", SousDossiersListeEnvoisEDI(), erreur), "");
  EXPECT_EQ(erreur, "La référence au fichier EDI est absente !");
  // The report files offered: the mask, then the exclusions whatever their case.
  for (const char* n : {"a.edi", "b.CLU", "c.xml"}) std::ofstream(d / "Historique" / n) << "x";
  EXPECT_EQ(FichiersAChoisir((d / "Historique").string(), "*.*", "*.bat;*.dll;*.ini;*.sys;*.clu;*.xml"),
            (std::vector<std::string>{"a.edi"}));
  // The folder also holds the sub-folder TVA, which is not counted: three files without
  // exclusions, and one once *.clu has removed b.CLU and *.xml c.xml.
  EXPECT_EQ(FichiersAChoisir((d / "Historique").string(), "*.*", "").size(), 3u);
  // The start is seven days back with the time cut off: 3 January 2026 at noon gives 27 December
  // 2025 at midnight.
  EXPECT_EQ(DebutPeriodeLectureCR(EncodeDate(2026, 1, 3) + 0.5), EncodeDate(2025, 12, 27));
  std::ofstream(d / "D3.TVA") << "x";
  // A file still at its original place is returned as it is.
  EXPECT_EQ(FichierEnvoiEDI((d / "D3.TVA").string(), SousDossiersSuiviEnvoiEDI(), erreur), (d / "D3.TVA").string());
  fs::remove_all(d);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

TEST_F(SuiviEnvoisEDI, LignesVisiblesRupturesEtTexteDuRapport) {
  Ligne("D1", "T", "N1", "A", "");
  Ligne("D1", "T", "N2", "", "");
  Ligne("D2", "T", "N3", "", "");
  Ligne("D3", "T", "N4", "", "");
  Sql("UPDATE GEN_EDI_TDFC SET GET_MOTIF_CR = \"Texte gardé\" WHERE GET_NUM = \"N1\"", "DB_C_COMPTA");
  // A collaborator without the VAT function on D3 sees none of its rows, whatever the filters.
  auto droit = [](const std::string& Fonction, const std::string& Dossier) { return !(Fonction == "RETV" && Dossier == "D3"); };
  const std::vector<TEnvoiEDI> l = LireEnvoisEDI("DB_C_COMPTA", Filtres("T"), {}, droit);
  ASSERT_EQ(l.size(), 3u);
  // The company name is not in the log; it must agree with the DOSSIER table of the other base.
  EXPECT_EQ(l[0].DOS_RS, Lignes("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN").at(0));
  EXPECT_EQ(l[0].TYPE_DECL, "TVA");
  // A break is marked by the code of the row where the dossier changes. N1 and N2 are on D1 and N3
  // on D2, so N3 alone is marked; the first row opens no break.
  EXPECT_EQ(RupturesEnvoisEDI(l), (std::vector<int32_t>{l[2].GET_CODE}));
  // The flag chooses the text: true gives what GET_MOTIF_CR holds, false gives nothing for the
  // same row.
  EXPECT_EQ(TexteRapportEnvoiEDI(l[0], true), "Texte gardé");
  EXPECT_EQ(TexteRapportEnvoiEDI(l[0], false), "");
  // The list of dossiers and the right add up: D2 passes the right, as D1 does, but D1 is not in
  // the list.
  EXPECT_EQ(LireEnvoisEDI("DB_C_COMPTA", Filtres("T"), {"D2"}, droit).size(), 1u);
}

}  // namespace
}  // namespace kel
