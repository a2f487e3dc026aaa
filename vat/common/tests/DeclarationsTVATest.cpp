// The form boxes and what is read back from stored returns, on a real dossier: box lists, labels, the former
// CA3 codes, the declared VAT with its typed and computed bases, the refund and other tests, the header of
// the pages, and the paid-leave advance figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/common/GenererAcompteCP.h"
#include "vat/common/LignesCerfaTVA.h"

using namespace kel;

namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

// Google Test builds a fresh fixture for each test, so the constructor gives every one the same
// three rates and regime RN. A test may then change DOS_REG midway without affecting the next. The
// helpers write returns, boxes and bases by SQL, then read results back as short texts that one
// comparison can check.
class DeclarationsTVA : public TDossierOuvertTest {
protected:
  DeclarationsTVA() {
    // Rates already in the dossier would add rows to the declared-VAT datasets, which list one row
    // per rate that takes a base.
    Sql("DELETE FROM TVA");
    // N: 19.6 until 31/12/2013, 20 without end; R: 5.5 without end.
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE) VALUES (\"N\", 19.6, DATESERIAL(2013, 12, 31))");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"R\", 5.5)");
    // The rates were written by SQL, so the shared table is refreshed before the tested code reads
    // them through it.
    Rafraichir(Compta().TableTVA());
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RN";
  }
  // Returns the CT_CODE of the new row, read back as the highest one; this holds as long as new
  // rows get increasing codes. The defaults make an ordinary return: no instalment, no group,
  // CT_ASSUJETTI 0.
  static int Declaration(int Annee, int Mois, bool Acompte = false, bool Groupe = false, int Assujetti = 0) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, %s, %s, %d)",
               Annee, Mois, Acompte ? "TRUE" : "FALSE", Groupe ? "TRUE" : "FALSE", Assujetti));
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  // Adds one box to a return and gives back its LCT_CODE, which Base needs to attach a SAISIE_HT
  // row. Boxes that hold a mark or a text pass 0 as the amount and use Texte.
  static int Ligne(int CtCode, const std::string& Ref, double Tva, const std::string& Texte = "") {
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA, LCT_TEXTE) VALUES (%d, \"%s\", %s, \"%s\")", CtCode,
               Ref, KELValSQL::Monnaie(Mt(Tva)), Texte));
    return std::stoi(Lignes("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0));
  }
  // A base of a box: computed, and typed when Saisie is not negative.
  static void Base(int CtCode, const std::string& Ref, const std::string& Code, double Taux, double Calcule, double Saisie) {
    // The box itself carries 0, so amounts found later by the declared-VAT functions can only come
    // from the SAISIE_HT row.
    const int lct = Ligne(CtCode, Ref, 0);
    // An untyped base is stored as NULL and not as 0, because a typed 0 is a real value that
    // overrides the computed base.
    Sql(Format("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC, SH_MT_SAISIE) VALUES (%d, \"%s\", %s, %s, %s)",
               lct, Code, KELValSQL::Monnaie(Mt(Taux)), KELValSQL::Monnaie(Mt(Calcule)),
               Saisie < 0 ? std::string("NULL") : KELValSQL::Monnaie(Mt(Saisie))));
  }
  // The rows of a declared-VAT dataset as "date code rate: base/VAT".
  static std::vector<std::string> Declare(int Sens, TDateTime Debut, TDateTime Fin) {
    std::unique_ptr<TMemTable> t = ObtenirTVADeclaree(Sens, Debut, Fin);
    std::vector<std::string> lu;
    for (t->First(); !t->Eof(); t->Next())
      lu.push_back(t->FieldByName("CT_DATE").AsString() + " " + t->FieldByName("CT_TVA_CODE").AsString() + " " +
                   CurrToStr(t->FieldByName("CT_TVA_TAUX").AsCurrency()) + ": " +
                   CurrToStr(t->FieldByName("CT_HT").AsCurrency()) + "/" + CurrToStr(t->FieldByName("CT_TVA").AsCurrency()));
    return lu;
  }
  static std::vector<std::string> Entete(int Annee, int Mois, bool Groupe = false) {
    std::vector<std::string> l;
    ChargerEnteteDeclarationTVA(Annee, Mois, l, false, Groupe, false);
    return l;
  }
  // The "=" is part of the prefix searched, so asking for JOUR cannot match a JOURG line. A
  // missing box gives "<absent>", which keeps it distinct from a box that is present but empty.
  static std::string Valeur(const std::vector<std::string>& Lignes, const std::string& Boite) {
    for (const std::string& l : Lignes)
      if (l.rfind(Boite + "=", 0) == 0) return l.substr(Boite.size() + 1);
    return "<absent>";
  }
};

// These functions take the form type as an argument or need none, so the test runs without an open
// dossier.
TEST(BoitesCerfa, AppartenanceEtConversion) {
  // A reference must equal a whole element: "2" is not found in "22;23". Blank references never
  // match, even when the list has a blank element, while "2;2" shows that the reference itself is
  // not split on semicolons.
  for (const auto& [ref, liste, dedans] : {std::tuple{"2", "22;23", false}, {"22", "22;23", true}, {"23", "22;23", true},
                                           {"  ", "22;  ;23", false}, {"", ";;", false}, {"2;2", "2;2", true}})
    EXPECT_EQ(ReferenceDansListe(ref, liste), dedans) << ref << " / " << liste;
  // Only former codes are translated; unknown, partial, empty and already current codes come back
  // unchanged. So "01" gives "A1", and converting "A1" again still gives "A1".
  for (const auto& [ancien, nouveau] : {std::pair{"3C", "B5"}, {"01", "A1"}, {"7B", "F8"}, {"08", "08"}, {"A1", "A1"},
                                        {"3", "3"}, {"", ""}})
    EXPECT_EQ(ConvertirLigneCA3(ancien), nouveau) << ancien;
  EXPECT_EQ(ListeCodesEntreGuillemets("19;20;21"), "\"19\",\"20\",\"21\"");
  std::string l = "avant";
  LignesCerfaTVADeductible(l, TTypeTVA::ttvaCA12A);
  EXPECT_EQ(l, "17;18;19;20");
  // For a form without this box the list is emptied, not left as it was: the deductible boxes from
  // the previous call must be gone.
  LigneCerfa48(l, TTypeTVA::ttvaCA3);
  EXPECT_EQ(l, "");
  LignesCerfaAcomptes(l, TTypeTVA::ttvaCA12);
  EXPECT_EQ(l, "ACP1;ACP2;ACP3;ACP4;RAP1;RAP2;RAP3;RAP4");
  LignesCerfaAnnexe(l, TTypeTVA::ttvaCA12A);
  EXPECT_EQ(l.substr(l.size() - 8), "66;67;68");
}

// None of these calls receives a form type: they follow DOS_REG of the open dossier, so changing
// that field is enough to switch forms.
TEST_F(DeclarationsTVA, ListesEtLibellesDuFormulaireDuDossier) {
  std::string l = "avant";
  LignesCerfaImportations(l);
  EXPECT_EQ(l, "2B;A4");
  LignesCerfaNegativesAdmises(l);
  EXPECT_EQ(l.substr(0, 15), "622A;622C;622D;");
  EXPECT_EQ(l.find("622B"), std::string::npos);
  EXPECT_TRUE(ReferenceDansListe("623T", l));
  EXPECT_FALSE(ReferenceDansListe("622S", l));
  EXPECT_EQ(l.substr(l.size() - 11), "62M;62;62MT");
  EXPECT_TRUE(EstLigneCerfa35A46("40"));
  std::vector<std::string> libelles;
  ChargerLignesCerfa(1, libelles);
  EXPECT_EQ(libelles.size(), 25u);
  // The list is not cleared after the first call, and its size must stay at 25: this second call
  // may not add to it.
  ChargerLignesCerfa(3, libelles);
  EXPECT_EQ(libelles.size(), 25u);
  EXPECT_EQ(LibelleLigneCerfa(2, "20"), "20 - Autres biens et services");
  // A label is looked up by number and code together. Box 20 is known under 2 but not under 1, and
  // an unknown pair gives an empty text, not an exception.
  EXPECT_EQ(LibelleLigneCerfa(1, "20"), "");

  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  l = "avant";
  LignesCerfaImportations(l);
  EXPECT_EQ(l, "avant");  // no such role on the annual form: unchanged
  LigneCerfaCessionsImmobilisations(l);
  EXPECT_EQ(l, "11");
  EXPECT_FALSE(EstLigneCerfa35A46("40"));
  // Cleared first so that the count covers the annual form's labels alone.
  libelles.clear();
  ChargerLignesCerfa(1, libelles);
  EXPECT_EQ(libelles.size(), 27u);
  EXPECT_EQ(LibelleLigneCerfa(1, "5A"), "5A - Taux normal 20%");
  DataModuleBDDCommun().EnregDossier().DOS_REG = "AST";
  libelles.clear();
  ChargerLignesCerfa(1, libelles);
  EXPECT_EQ(libelles.size(), 30u);
  EXPECT_EQ(libelles.back(), "13 - Acquisitions intracommunautaires");
}

// A typed base counts as typed, 0 included; only an untyped one takes the computed base, rounded. A rate of 10
// or 20 needs the base to name it; another rate also takes a base without rate.
TEST_F(DeclarationsTVA, TVADeclaree) {
  // Both sides use the same SAISIE_HT columns with different meanings: for deductible boxes the
  // amount is the VAT and the base is derived from it, for collected boxes the amount is the base
  // and the VAT is derived.
  const int mars = Declaration(2024, 3);
  Base(mars, "20", "N", 20, 150, 200);       // deductible: typed VAT 200 at 20 %
  Base(mars, "19", "R", 0, 54.6, -1);        // deductible: computed 54.6 -> 55 at 5.5 %
  Base(mars, "A1", "N", 20, 500.4, 0);       // collected: a typed 0 wins over the computed 500.4
  Base(mars, "A1", "N", 0, 1000, -1);        // no rate: only the 19.6 generation takes it
  const int avril = Declaration(2024, 4);
  Base(avril, "A1", "R", 5.5, 99.5, -1);
  Base(avril, "08", "R", 5.5, 1000, -1);     // not an operation box
  Declaration(2024, 4, true);                // instalments and group returns are not declared VAT
  const int groupe = Declaration(2024, 4, false, true);
  Base(groupe, "A1", "R", 5.5, 7000, -1);

  // Typed 200 at 20 % gives a base of 200 / 0.20 = 1000. Computed 54.6 rounds to 55, and 55 /
  // 0.055 = 1000; the 5.5 rate accepts that base although its row has rate 0.
  EXPECT_EQ(Declare(2, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)),
            (std::vector<std::string>{"2024/03 N 20: 1000/200", "2024/03 R 5,5: 1000/55"}));
  // The base of 1000 without rate goes to 19.6 and gives 196, even though that rate's validity
  // ended in 2013: the end date does not exclude it from a 2024 period. In April 99.5 rounds to
  // 100, and the VAT of 5.5 rounds to 6.
  EXPECT_EQ(Declare(1, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)),
            (std::vector<std::string>{"2024/03 N 19,6: 1000/196", "2024/03 N 20: 0/0", "2024/04 R 5,5: 100/6"}));
  // The first day of a month before the start leaves that month out.
  EXPECT_EQ(Declare(1, EncodeDate(2024, 3, 15), EncodeDate(2024, 12, 31)), (std::vector<std::string>{"2024/04 R 5,5: 100/6"}));
  // Written as try and catch because the message is checked too; ADD_FAILURE reports the case
  // where nothing is thrown.
  try {
    ObtenirTVADeclaree(3, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "La demande doit concerner soit la TVA déductible soit la TVA collectée !");
  }

  // Cumulated from the exercise's start: the accumulators are added to.
  Currency base = Mt(1), tva = Mt(1);
  // Starting from 1 and 1, March and April add 1000 + 0 + 100 to the base and 196 + 0 + 6 to the
  // VAT, giving 1101 and 203. The second call adds the same 1100 and 202 again, so callers must
  // reset the accumulators themselves.
  CumulerTVADeclaree(base, tva, 2024, 4, 1, 1);
  EXPECT_EQ(CurrToStr(base) + "/" + CurrToStr(tva), "1101/203");
  CumulerTVADeclaree(base, tva, 2024, 4, 1, 1);
  EXPECT_EQ(CurrToStr(base) + "/" + CurrToStr(tva), "2201/405");
  base = tva = Currency();
  // The optional code restricts the total to N: the R row of 1000/55 on the same side is left out.
  CumulerTVADeclaree(base, tva, 2024, 4, 2, 2, "N");
  EXPECT_EQ(CurrToStr(base) + "/" + CurrToStr(tva), "1000/200");
  base = tva = Currency();
  // With 0 and 2 nothing is added and nothing is thrown; with 0 in both places the call throws.
  CumulerTVADeclaree(base, tva, 2024, 4, 0, 2);
  EXPECT_EQ(CurrToStr(base) + "/" + CurrToStr(tva), "0/0");
  EXPECT_THROW(CumulerTVADeclaree(base, tva, 2024, 4, 0, 0), EGestion);
}

TEST_F(DeclarationsTVA, TestsSurUneDeclaration) {
  EXPECT_TRUE(AucuneDeclarationTVA());
  EXPECT_TRUE(AucunAcompteTVA());
  const int ct = Declaration(2024, 5);
  EXPECT_FALSE(AucuneDeclarationTVA());
  const int acompte = Declaration(2024, 5, true);
  EXPECT_FALSE(AucunAcompteTVA());

  // Refunds: the amount box above 0 and a reason ticked.
  Ligne(ct, "26", 0);
  // The three checks that follow change one condition at a time: reason without amount, both
  // together, then amount without reason. Only the middle one is a refund request.
  Ligne(ct, "COCHE_CREDIT", 0, "X");
  EXPECT_FALSE(EstRemboursementDemande(5, 2024, 1, 0, false));
  Sql(Format("UPDATE LIGNE_CERFA_TVA SET LCT_TVA = 500 WHERE CT_CODE = %d AND LCT_REF = \"26\"", ct));
  EXPECT_TRUE(EstRemboursementDemande(5, 2024, 1, 0, false));
  Sql(Format("UPDATE LIGNE_CERFA_TVA SET LCT_TEXTE = \"\" WHERE CT_CODE = %d AND LCT_REF = \"COCHE_CREDIT\"", ct));
  EXPECT_FALSE(EstRemboursementDemande(5, 2024, 1, 0, false));
  EXPECT_FALSE(EstRemboursementDemande(5, 2024, 4, 0, false));
  // For number 4 the tick on the instalment is enough: the box amount is 0, and a lower-case x
  // counts as well.
  Ligne(acompte, "COCHE_ECH", 0, "x");
  EXPECT_TRUE(EstRemboursementDemande(5, 2024, 4, 0, false));
  EXPECT_FALSE(EstRemboursementDemande(5, 2024, 0, 0, false));  // no box 16 on the instalment
  EXPECT_FALSE(EstRemboursementDemande(5, 2024, 7, 0, false));

  EXPECT_FALSE(DeclarationNeant(ct));
  Ligne(ct, "NEANT", 0, "X");
  EXPECT_TRUE(DeclarationNeant(ct));

  // A negative amount outside the boxes that allow one.
  Ligne(ct, "622C", -10);
  Ligne(ct, "TICFE_N_MTR", -3);
  EXPECT_FALSE(ExisteMontantNegatifDeclaration(2024, 5, false, 0, "RN"));
  Ligne(ct, "08", -1);
  EXPECT_TRUE(ExisteMontantNegatifDeclaration(2024, 5, false, 0, "RN"));
  // The month's rows all have CT_ASSUJETTI 0, so asking for 1 finds no negative amount.
  EXPECT_FALSE(ExisteMontantNegatifDeclaration(2024, 5, false, 1, "RN"));

  EXPECT_FALSE(ExisteAnnexeTIC(2024, 5, 0, false));
  // A text of "0" counts as not filled in, so this line alone does not make an annex.
  Ligne(ct, "TICGN_N1_DEB", 0, "0");
  EXPECT_FALSE(ExisteAnnexeTIC(2024, 5, 0, false));
  Ligne(ct, "TICGN_N2_FIN", 0, "31/12/2024");
  EXPECT_TRUE(ExisteAnnexeTIC(2024, 5, 0, false));

  EXPECT_FALSE(ExisteMontantLignes62x(2024, 5, 0, false));  // 622C is not one of them
  Ligne(ct, "626R", 4);
  EXPECT_TRUE(ExisteMontantLignes62x(2024, 5, 0, false));
}

// The header lines: period reference, deadline month and year, the day carried from the previous return.
TEST_F(DeclarationsTVA, EnteteDesPages) {
  std::vector<std::string> e = Entete(2024, 3);
  EXPECT_EQ(Valeur(e, "PER1"), "0 03 24");
  EXPECT_EQ(Valeur(e, "MOIS"), "AVRIL");
  EXPECT_EQ(Valeur(e, "ANNEE"), "2024");
  EXPECT_EQ(Valeur(e, "PERIODE"), "Mars 2024");
  EXPECT_EQ(Valeur(e, "TRIMESTRE"), "1er trimestre 2024");
  EXPECT_EQ(Valeur(e, "JOUR"), "00");

  // December 2023 is the return before January 2024, so the search for the previous one must cross
  // the year. Its day 31 is chosen to exceed the 29 days of February 2024.
  const int precedente = Declaration(2023, 12);
  Ligne(precedente, "JOUR", 0, "31");
  Ligne(precedente, "DECL_ADR1", 0, "1 rue des Lilas");
  Ligne(precedente, "TELEPHONE", 0, "0102030405");
  // Only header boxes are carried over; this amount box, although it has a text, must not appear
  // in the new header.
  Ligne(precedente, "08", 100, "non copié");
  e = Entete(2024, 1);
  EXPECT_EQ(Valeur(e, "JOUR"), "29");  // cut to the deadline month, February
  EXPECT_EQ(Valeur(e, "MOIS"), "FEV.");
  EXPECT_EQ(Valeur(e, "DECL_ADR1"), "1 rue des Lilas");
  EXPECT_EQ(Valeur(e, "TELEPHONE"), "0102030405");
  EXPECT_EQ(Valeur(e, "08"), "<absent>");
  EXPECT_EQ(Valeur(Entete(2024, 1, true), "JOURG"), "00");  // the group family has no previous return

  DataModuleBDDCommun().EnregDossier().DOS_REG = "RT";
  // For a quarterly dossier the month given is the last of its quarter, and the deadline after
  // December moves into the next year.
  e = Entete(2024, 12);
  EXPECT_EQ(Valeur(e, "PER1"), "7 34 24");
  EXPECT_EQ(Valeur(e, "MOIS"), "JAN.");
  EXPECT_EQ(Valeur(e, "ANNEE"), "2025");
  EXPECT_EQ(Valeur(e, "PERIODE"), "4ème trimestre 2024");
  // The three results fit a deadline two months after the last quarter ended: December gives
  // February 2025, June gives August, and May, whose last ended quarter closes in March, gives May
  // itself.
  DataModuleBDDCommun().EnregDossier().DOS_REG = "AET";
  e = Entete(2024, 12);
  EXPECT_EQ(Valeur(e, "MOIS") + " " + Valeur(e, "ANNEE"), "FEV. 2025");
  e = Entete(2024, 5);
  EXPECT_EQ(Valeur(e, "MOIS") + " " + Valeur(e, "ANNEE"), "MAI 2024");
  e = Entete(2024, 6);
  EXPECT_EQ(Valeur(e, "MOIS") + " " + Valeur(e, "ANNEE"), "AOUT 2024");
  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  // The signature is dated the day read before or after the header is made (midnight may pass in between).
  const std::string avant = DateToStr(Now());
  e = Entete(2024, 12);
  const std::string apres = DateToStr(Now());
  EXPECT_EQ(Valeur(e, "PER1"), "3 99 24");
  // This date is written as its whole day number, not as a formatted date.
  EXPECT_EQ(Valeur(e, "DATE_DEB_N"), std::to_string(static_cast<int>(EncodeDate(2024, 1, 1))));
  EXPECT_TRUE(Valeur(e, "DATE_SIGNATURE") == avant || Valeur(e, "DATE_SIGNATURE") == apres)
      << Valeur(e, "DATE_SIGNATURE");
}

TEST_F(DeclarationsTVA, AdresseDuCentreDesImpots) {
  // The tax office sits in the DB_C_COMPTA database, while the dossier only holds its code in
  // PAR_ID_CDI. The spaces around the number and street check that the parts are trimmed before
  // being joined.
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_CP, DEST_VILLE) "
      "VALUES (\"SIE1\", \"SIE Centre\", \" 12 \", \"rue Haute \", \"Bât. B\", \"75001\", \"Paris\")",
      "DB_C_COMPTA");
  std::string nom = "?", rue = "?", complement = "?", ville = "?";
  // With no office code the four texts are left untouched, so a caller keeps whatever it put in
  // them.
  LireAdresseCDI(nom, rue, complement, ville);
  EXPECT_EQ(nom + "|" + rue, "?|?");  // no tax office set
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_ID_CDI = \"SIE1\"");
  LireAdresseCDI(nom, rue, complement, ville);
  EXPECT_EQ(nom + "|" + rue + "|" + complement + "|" + ville, "SIE Centre|12 rue Haute|Bât. B|75001 Paris");
}

TEST(AcompteCongesPayes, Libelles) {
  std::string l;
  // The instalment is 80 % of the amount: 1000 gives 800.
  LibelleAcompteCongesPayes(7, 2024, l, Mt(0), Mt(0), Mt(1000));
  EXPECT_EQ(l, "Période de congés payés - Versement d'un acompte de 800 €");
  LibelleAcompteCongesPayes(7, 2024, l, Mt(1300), Mt(300), Mt(1000));
  EXPECT_EQ(l, "Période de congés payés - Versement d'un accompte de 800 €");
  // 200 against 300 leaves a credit, so the label reports a carry-over with month and year and
  // ignores the 1000.
  LibelleAcompteCongesPayes(7, 2024, l, Mt(200), Mt(300), Mt(1000));
  EXPECT_EQ(l, "Période de congés payés - Report de crédit de la TVA 07/2024");
  LibelleAcompteCongesPayes(7, 2024, l, Mt(0), Mt(0), Mt(0));
  EXPECT_EQ(l, "Période de congés payés - Versement d'un acompte");
}

// The two figures of a month's returns of one kind; a group member has none.
TEST_F(DeclarationsTVA, AcompteCongesPayes) {
  TGenererAcompteCP vide;
  vide.CalculerAcompteCp(6, 2024, 0);
  EXPECT_EQ(vide.CreditARep27(), Currency());

  const int juin = Declaration(2024, 6);
  Ligne(juin, "08", 1000);
  Ligne(juin, "20", 1500);
  Ligne(juin, "26", 200);
  TGenererAcompteCP a;
  // The credit is 1500 deductible - 1000 collected - 200 refund asked in box 26 = 300. The total
  // to pay is 1000 - 1500 = -500: it leaves out box 26 and is not raised to 0.
  a.CalculerAcompteCp(6, 2024, 0);
  EXPECT_EQ(CurrToStr(a.CreditARep27()) + " " + CurrToStr(a.TotalAPayer32()), "300 -500");
  TGenererAcompteCP autreGenre;
  autreGenre.CalculerAcompteCp(6, 2024, 1);
  EXPECT_EQ(CurrToStr(autreGenre.CreditARep27()) + " " + CurrToStr(autreGenre.TotalAPayer32()), "0 0");

  const int mai = Declaration(2024, 5);
  Ligne(mai, "08", 1000);
  Ligne(mai, "5B", 200);
  Ligne(mai, "19", 700);
  Ligne(mai, "29", 50);
  // The mark counts by its amount: 0 does not make the dossier a group member, so the figures are
  // still computed.
  Ligne(mai, "GRP_MEMBRE", 0);
  TGenererAcompteCP b;
  // Collected VAT is 1000 + 200 and deductible VAT 700, so the credit is 700 - 1200 = -500. The
  // total is 1200 - 700 + 50 from box 29 = 550.
  b.CalculerAcompteCp(5, 2024, 0);
  EXPECT_EQ(CurrToStr(b.CreditARep27()) + " " + CurrToStr(b.TotalAPayer32()), "-500 550");
  // An instalment row of the same month and kind adds its boxes.
  const int acompte = Declaration(2024, 5, true);
  Ligne(acompte, "2C", 100);
  // The same object is reused, and each calculation starts again from zero. Box 2C adds 100 to the
  // deductible VAT: 800 - 1200 = -400, and 1200 - 800 + 50 = 450.
  b.CalculerAcompteCp(5, 2024, 0);
  EXPECT_EQ(CurrToStr(b.CreditARep27()) + " " + CurrToStr(b.TotalAPayer32()), "-400 450");
  // A non-zero mark on any one of the month's rows, here the instalment, brings both figures to 0.
  Ligne(acompte, "GRP_MEMBRE", 1);
  b.CalculerAcompteCp(5, 2024, 0);
  EXPECT_EQ(CurrToStr(b.CreditARep27()) + " " + CurrToStr(b.TotalAPayer32()), "0 0");
}

// The function works on a table passed in by the caller, so a memory table replaces the dossier.
// It is keyed by month, box and instalment flag, with the month stored as the text of its first
// day.
TEST(MontantAcompte, LignesEnMemoire) {
  TMemTable t;
  t.FieldDefs().Add("MOIS", ftString, 10);
  t.FieldDefs().Add("LCT_REF", ftString, 32);
  t.FieldDefs().Add("ACOMPTE", ftBoolean);
  t.FieldDefs().Add("LCT_TVA", ftCurrency);
  t.AddIndex("Cle", "MOIS;LCT_REF;ACOMPTE", ixPrimary);
  t.SetIndexName("Cle");
  t.Open();
  // The TVA3 row has the instalment flag off, so its 9 must not be taken for an instalment amount.
  for (const auto& [ref, montant, acompte] : {std::tuple{"3514_MONTANT", 300.0, true}, {"02", 500.0, true},
                                              {"03", 600.0, true}, {"TVA3", 9.0, false}}) {
    t.Append();
    t.FieldByName("MOIS").SetAsString("01/06/2024");
    t.FieldByName("LCT_REF").SetAsString(ref);
    t.FieldByName("ACOMPTE").SetAsBoolean(acompte);
    t.FieldByName("LCT_TVA").SetAsCurrency(Mt(montant));
    t.Post();
  }
  EXPECT_EQ(MontantAcompteDeclare(t, 2024, 6, 1), Mt(300));  // no instalment TVA3: the form 3514's amount
  EXPECT_EQ(MontantAcompteDeclare(t, 2024, 6, 2), Mt(0));    // 500 - 600 is below 0
  // A month without rows gives 0, not an exception.
  EXPECT_EQ(MontantAcompteDeclare(t, 2024, 7, 1), Mt(0));
}

}  // namespace
