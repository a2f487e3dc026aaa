// Quick entry of a VAT return on a real dossier: amounts in whole euros, the totals per code, the designation
// completed from its first characters, the return written as a computed one (typed lines, the lines of the
// codes' collected VAT, the single boxes, the typed detail), the nil return, the period checks, and a failed
// validation that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "vat/returns/SaisieRapideTVA.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

class SaisieRapideTVA : public TDossierOuvertTest {
protected:
  SaisieRapideTVA() {
    Sql("UPDATE DOSSIER SET DOS_REG = \"RM\", DOS_TYPE_AU = \"N\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "N";
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL, TVA_CA3_DED) VALUES (\"N\", 20, \"08\", \"20\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"R\", 10, \"9B\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"Z\", 0)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"SANS\", 5.5)");
    Rafraichir(Compta().TableTVA());
    int j = 0;
    DecodeDate(DebutExercice(), FSaisie.Annee, FSaisie.Mois, j);
  }
  ~SaisieRapideTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = FTypeAU;
  }
  static TLigneSaisieRapideTVA Ligne(int Onglet, const char* Designation, const char* Code, double Saisie, double Taux) {
    return {Onglet, Designation, Code, Mt(Saisie), Mt(Taux), 0};
  }
  // "ref HT TVA" of the stored lines with an amount, and the texts' "ref=text".
  static std::vector<std::string> LignesDeclaration(int Ct) {
    return Lignes(Format("SELECT LCT_REF & \" \" & LCT_HT & \" \" & LCT_TVA FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d AND "
                         "(LCT_HT <> 0 OR LCT_TVA <> 0) ORDER BY LCT_REF",
                         Ct));
  }
  static std::vector<std::string> Textes(int Ct) {
    return Lignes(Format("SELECT LCT_REF & \"=\" & LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d AND LCT_TEXTE <> \"\" "
                         "ORDER BY LCT_REF",
                         Ct));
  }
  TSaisieRapideTVA FSaisie;
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
  const std::string FTypeAU = DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU;
};

TEST(SaisieRapideTVAArrondi, EurosEntiersLaMoitieVersLePlusGrand) {
  const struct {
    double Saisi, Attendu;
  } cas[] = {{1234.56, 1235}, {1234.49, 1234}, {0.50, 1}, {-0.50, -1}, {-1.49, -1}, {0, 0}};
  for (const auto& c : cas) EXPECT_EQ(ArrondiSaisieRapideTVA(Mt(c.Saisi)), Mt(c.Attendu)) << c.Saisi;
}

TEST_F(SaisieRapideTVA, DesignationCompletee) {
  const std::vector<std::string> collectee = DesignationsSaisieRapideTVA(0);
  ASSERT_FALSE(collectee.empty());
  EXPECT_EQ(CompleterDesignationTVA("B2", collectee), "B2 - Acquisitions intracommunautaires");
  EXPECT_EQ(CompleterDesignationTVA("", collectee), "A1 - Ventes, prestations de services");
  // Compared case-sensitively, as many characters as typed; nothing matching gives nothing.
  EXPECT_EQ(CompleterDesignationTVA("b2", collectee), "");
  EXPECT_EQ(CompleterDesignationTVA("Z9", collectee), "");
  EXPECT_EQ(CompleterDesignationTVA("2", DesignationsSaisieRapideTVA(1)), "20 - Autres biens et services");
}

TEST_F(SaisieRapideTVA, TotauxParCode) {
  FSaisie.Lignes = {Ligne(0, "A1 - Ventes, prestations de services", "N", 1234.56, 20),
                    Ligne(0, "B2 - Acquisitions intracommunautaires", "N", 500, 20),
                    Ligne(1, "20 - Autres biens et services", "N", 200, 20), Ligne(1, "20 - Autres biens et services", "Z", 50, 0)};
  FSaisie.Cases.Ligne15Ou17 = Mt(7);
  Currency ht, tva;
  // Two rows of one code, rate and date make one total; the box 15 adds to the collected VAT.
  EXPECT_EQ(FSaisie.Totaux(0, &ht, &tva), (std::vector<TTotalSaisieRapideTVA>{{"N", Mt(20), Mt(1735), Mt(347)}}));
  EXPECT_EQ(ht, Mt(1735));
  EXPECT_EQ(tva, Mt(354));
  // Deductible VAT 200 at 20 % has a base of 1 000; at 0 % none.
  EXPECT_EQ(FSaisie.Totaux(1), (std::vector<TTotalSaisieRapideTVA>{{"N", Mt(20), Mt(1000), Mt(200)}, {"Z", Mt(0), Mt(0), Mt(50)}}));
  EXPECT_EQ(FSaisie.TVAParLigne("B2"), Mt(100));
}

TEST_F(SaisieRapideTVA, DeclarationEnregistree) {
  FSaisie.Lignes = {Ligne(0, "A1 - Ventes, prestations de services", "N", 1234.56, 20),
                    Ligne(0, "A1 - Ventes, prestations de services", "R", 100, 10),
                    Ligne(0, "B2 - Acquisitions intracommunautaires", "N", 500, 20),
                    Ligne(1, "20 - Autres biens et services", "N", 200, 20)};
  FSaisie.Cases.CA3_26 = Mt(300);
  FSaisie.Cases.CA3_2C = Mt(12);
  const int ct = FSaisie.Enregistrer();
  EXPECT_EQ(Lignes(Format("SELECT CT_ANNEE & \"/\" & CT_MOIS & \" \" & CT_DOS_REG & \" \" & CT_ASSUJETTI FROM CERFA_TVA "
                          "WHERE CT_CODE = %d",
                          ct)),
            std::vector<std::string>{Format("%d/%d RM 0", FSaisie.Annee, FSaisie.Mois)});
  // A1 typed 1 235 + 100, B2 500; line 08 takes the 20 % bases (1 735, VAT 347), 9B the 10 % one; box 17 the VAT of
  // B2; box 26 twice; box 15 left at 0 is not written.
  EXPECT_EQ(LignesDeclaration(ct), (std::vector<std::string>{"08 1735.0 347.0", "17 0.0 100.0", "20 0.0 200.0", "26 0.0 300.0",
                                                             "2C 0.0 12.0", "3519_DDRBST 0.0 300.0", "9B 100.0 10.0",
                                                             "A1 1335.0 0.0", "B2 500.0 0.0"}));
  // Each typed row on its line, rounded, with the line its base was distributed to.
  EXPECT_EQ(Lignes(Format("SELECT LCT_REF & \" \" & TVA_CODE & \" \" & SH_MT_SAISIE & \" \" & SH_MT_CALC & \" \" & SH_REF_REPART "
                          "FROM SAISIE_HT INNER JOIN LIGNE_CERFA_TVA ON SAISIE_HT.LCT_CODE = LIGNE_CERFA_TVA.LCT_CODE "
                          "WHERE CT_CODE = %d ORDER BY LCT_REF, TVA_CODE",
                          ct)),
            (std::vector<std::string>{"20 N 200.0 0.0 ", "A1 N 1235.0 0.0 08", "A1 R 100.0 0.0 9B", "B2 N 500.0 0.0 08"}));
  // The period is now taken.
  EXPECT_EQ(DeclarationExistanteSaisieRapideTVA(FSaisie.Annee, FSaisie.Mois),
            "Le Cerfa existe déjà, il faut le supprimer pour le générer à nouveau !");
  EXPECT_EQ(DeclarationExistanteSaisieRapideTVA(FSaisie.Annee + 1, FSaisie.Mois), "");
}

TEST_F(SaisieRapideTVA, Ligne14SommeSesLignesDeDetail) {
  // Two rates on one detail line of line 14: line 14 carries their sum, each group counted once.
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"P1\", 2.1, \"35\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"P2\", 0.9, \"35\")");
  Rafraichir(Compta().TableTVA());
  FSaisie.Lignes = {Ligne(0, "A1 - Ventes, prestations de services", "P1", 1000, 2.1),
                    Ligne(0, "A1 - Ventes, prestations de services", "P2", 1000, 0.9)};
  EXPECT_EQ(LignesDeclaration(FSaisie.Enregistrer()),
            (std::vector<std::string>{"14 2000.0 30.0", "35 2000.0 30.0", "A1 2000.0 0.0"}));
}

TEST_F(SaisieRapideTVA, DeclarationANeant) {
  FSaisie.Neant = true;
  FSaisie.Lignes = {Ligne(0, "A1 - Ventes, prestations de services", "N", 1000, 20)};
  FSaisie.Cases.CA3_26 = Mt(300);
  const int ct = FSaisie.Enregistrer();
  EXPECT_TRUE(LignesDeclaration(ct).empty());
  const std::vector<std::string> textes = Textes(ct);
  EXPECT_NE(std::find(textes.begin(), textes.end(), "NEANT=X"), textes.end());
  EXPECT_TRUE(Lignes(Format("SELECT SH_CODE FROM SAISIE_HT INNER JOIN LIGNE_CERFA_TVA ON SAISIE_HT.LCT_CODE = "
                            "LIGNE_CERFA_TVA.LCT_CODE WHERE CT_CODE = %d",
                            ct))
                  .empty());
}

TEST_F(SaisieRapideTVA, ValidationEchoueeNeLaisseRien) {
  // A row refused while the detail is written (a code gone since it was typed, a designation off the list) ends
  // the validation: neither the header nor any line stays, and the month can be entered again.
  const TLigneSaisieRapideTVA bonne = Ligne(0, "A1 - Ventes, prestations de services", "N", 1000, 20);
  const struct {
    TLigneSaisieRapideTVA Ligne;
    const char* Message;
  } cas[] = {{Ligne(0, "A1 - Ventes, prestations de services", "DISPARU", 10, 20), "Le code TVA n'existe pas !"},
             {Ligne(0, "", "N", 10, 20), "La désignation n'est pas correcte !"},
             {Ligne(0, "A1 - Ventes", "N", 10, 20), "La désignation n'est pas correcte !"}};
  for (const auto& c : cas) {
    FSaisie.Lignes = {bonne, c.Ligne};
    try {
      FSaisie.Enregistrer();
      ADD_FAILURE() << c.Message;
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA"), std::vector<std::string>{"0"}) << c.Message;
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_CERFA_TVA"), std::vector<std::string>{"0"});
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM SAISIE_HT"), std::vector<std::string>{"0"});
  }
  FSaisie.Lignes = {bonne};
  EXPECT_EQ(DeclarationExistanteSaisieRapideTVA(FSaisie.Annee, FSaisie.Mois), "");
  EXPECT_GT(FSaisie.Enregistrer(), 0);
}

TEST_F(SaisieRapideTVA, PeriodeEtCodesSansLigne) {
  int32_t annee = 0, mois = 0;
  bool avant = true;
  EXPECT_EQ(ControlerPeriodeSaisieRapideTVA(Format("%.2d/%.4d", FSaisie.Mois, FSaisie.Annee), annee, mois, avant), "");
  EXPECT_EQ(annee * 100 + mois, FSaisie.Annee * 100 + FSaisie.Mois);
  EXPECT_FALSE(avant);
  EXPECT_EQ(ControlerPeriodeSaisieRapideTVA(Format("%.2d/%.4d", FSaisie.Mois, FSaisie.Annee - 1), annee, mois, avant), "");
  EXPECT_TRUE(avant);
  for (const char* t : {"13/2024", "00/2024", "  /    ", "1/2024", "01-2024"})
    EXPECT_EQ(ControlerPeriodeSaisieRapideTVA(t, annee, mois, avant), "La date indiquée est incorrecte !") << t;
  // A code with a rate and no collected line is listed, once; a zero rate is not.
  EXPECT_EQ(CodesSansLigneSaisieRapideTVA(FSaisie.DateTVA()),
            std::vector<std::string>{"Le code TVA \"SANS\" ne référence aucune ligne du Cerfa pour l'affectation au formulaire."});
}

TEST_F(SaisieRapideTVA, ModeleDeLaDerniereDeclaration) {
  TSaisieRapideTVA suivante;
  suivante.Annee = FSaisie.Annee;
  suivante.Mois = FSaisie.Mois;
  suivante.ChargerModele();
  EXPECT_TRUE(suivante.Lignes.empty());
  FSaisie.Lignes = {Ligne(0, "A1 - Ventes, prestations de services", "N", 1234.56, 20),
                    Ligne(0, "B2 - Acquisitions intracommunautaires", "R", 500, 10),
                    Ligne(1, "20 - Autres biens et services", "N", 200, 20)};
  FSaisie.Enregistrer();
  // A detail row on a line of neither tab is no template row.
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF) SELECT MAX(CT_CODE), \"26\" FROM CERFA_TVA");
  Sql("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX) SELECT MAX(LCT_CODE), \"N\", 20 FROM LIGNE_CERFA_TVA");
  suivante.ChargerModele();
  std::vector<std::string> modele;
  for (const TLigneSaisieRapideTVA& l : suivante.Lignes)
    modele.push_back(Format("%d %s %s %s %s", l.Onglet, l.Designation, l.CodeTVA, CurrToStr(l.Taux), CurrToStr(l.Saisie)));
  EXPECT_EQ(modele, (std::vector<std::string>{"0 A1 - Ventes, prestations de services N 20 0",
                                              "0 B2 - Acquisitions intracommunautaires R 10 0",
                                              "1 20 - Autres biens et services N 20 0"}));
}

// The paid-leave amounts the template proposes: the instalment asked for in June (80 % of May's total to pay,
// or May's credit carried), the regularisation of July after a June flagged with it, and neither otherwise.
TEST_F(SaisieRapideTVA, MontantsCongesPayes) {
  const struct {
    int Mois;
    bool Acompte, JuinCP;
    const char* Boite;  // the previous month's box and its VAT
    double Montant;
    const char* Attendu;  // "carried 2C 5B regul instalment", then the comment written
    const char* Commentaire;
  } cas[] = {
      {6, true, false, "08", 1000, "0 0 800 0 1", "Période de congés payés - Versement d'un acompte de 800 €"},
      {6, true, false, "20", 300, "300 0 0 0 1", "Période de congés payés - Report de crédit de la TVA 05/%d"},
      {6, true, false, "08", 0, "0 0 0 0 1", "Période de congés payés - Versement d'un accompte"},
      {6, false, false, "08", 1000, "0 0 0 0 0", ""},
      {7, true, true, "20", 300, "300 0 0 1 0", "Période de congés payés - Régularisation"},
      {7, false, true, "08", 1000, "0 1000 0 1 0", "Période de congés payés - Régularisation"},
      {7, false, false, "08", 1000, "0 0 0 0 0", ""},
  };
  for (const auto& c : cas) {
    Sql("DELETE FROM SAISIE_HT");
    Sql("DELETE FROM LIGNE_CERFA_TVA");
    Sql("DELETE FROM CERFA_TVA");
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_CP) VALUES (%d, %d, FALSE, "
               "FALSE, 0, %s)",
               FSaisie.Annee, c.Mois - 1, c.JuinCP ? "TRUE" : "FALSE"));
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) SELECT MAX(CT_CODE), \"%s\", 0, %s FROM "
               "CERFA_TVA",
               c.Boite, CurrToStr(Mt(c.Montant))));
    TSaisieRapideTVA s;
    s.Annee = FSaisie.Annee;
    s.Mois = c.Mois;
    s.AcompteCP = c.Acompte;
    s.ChargerModele();
    const std::string trace = Format("%d %s %s %g", c.Mois, c.Boite, c.Acompte ? "acompte" : "", c.Montant);
    EXPECT_EQ(Format("%s %s %s %d %d", CurrToStr(s.Cases.ReportCredit), CurrToStr(s.Cases.CA3_2C), CurrToStr(s.Cases.CA3_5B),
                     s.RegulCPGeneree ? 1 : 0, s.AcompteCPGenere ? 1 : 0),
              c.Attendu)
        << trace;
    const int ct = s.Enregistrer();
    const std::vector<std::string> commentaire =
        Lignes(Format("SELECT LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d AND LCT_REF = \"COMMENT1\"", ct));
    EXPECT_EQ(commentaire, *c.Commentaire ? std::vector<std::string>{Format(c.Commentaire, FSaisie.Annee)}
                                          : std::vector<std::string>{})
        << trace;
    // The instalment month is flagged, so that the month after settles it.
    EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_CODE = %d AND CT_CP = TRUE", ct)),
              std::vector<std::string>{s.AcompteCPGenere ? "1" : "0"})
        << trace;
  }
}

TEST_F(SaisieRapideTVA, AcompteDeJuinRegulariseEnJuillet) {
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, 5, FALSE, FALSE, 0)",
             FSaisie.Annee));
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) SELECT MAX(CT_CODE), \"08\", 5000, 1000 FROM CERFA_TVA");
  TSaisieRapideTVA juin;
  juin.Annee = FSaisie.Annee;
  juin.Mois = 6;
  juin.AcompteCP = true;
  juin.ChargerModele();
  juin.Enregistrer();
  // June's 800 instalment is its total to pay: July takes it into box 2C.
  TSaisieRapideTVA juillet;
  juillet.Annee = FSaisie.Annee;
  juillet.Mois = 7;
  juillet.ChargerModele();
  EXPECT_TRUE(juillet.RegulCPGeneree);
  EXPECT_FALSE(juillet.AcompteCPGenere);
  EXPECT_EQ(juillet.Cases.CA3_2C, Mt(800));
}

}  // namespace
}  // namespace kel
