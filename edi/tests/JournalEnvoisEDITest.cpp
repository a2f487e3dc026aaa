// The filing log on the commons of an installed firm: one row per recipient of a file, reports applied to
// the recipient's row, and the labels shown for the stored codes.
#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "edi/JournalEnvoisEDI.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class JournalEnvoisEDI : public TDossierOuvertTest {
protected:
  static TLigneJournalEDI Ligne(const std::string& Dest, bool Premier = true) {
    TLigneJournalEDI l;
    l.CAB_CODE = "1";
    l.DOS_CODE = "D1";
    l.GET_NUM = "INFENT0001";
    l.GET_MILLESIME = 2025;
    l.GET_DATE = EncodeDate(2025, 3, 5);
    l.GET_HEURE = EncodeTime(14, 7, 33, 0);
    l.GET_PERIODE = EncodeDate(2025, 2, 1);
    l.GET_FICHIER = "/edi/1 D1022025-1407DGI.TVA";
    l.GET_TYPE_ENVOI = "R";
    l.GET_TYPE_DECL = "N";
    l.GET_TYPE_EDI = "T";
    l.GET_PREM_ENVOI = Premier;
    l.GET_MTT_TELEREGLER = Currency::DepuisDouble(1234.5);
    l.GET_IDENT_DEST = Dest;
    return l;
  }
};

TEST_F(JournalEnvoisEDI, UneLigneParDestinataireEtRapportSurLaSienne) {
  const int32_t dgi = InsererLigneJournalEDI(Ligne("DGI"));
  const int32_t oga = InsererLigneJournalEDI(Ligne("OGA/12345678200010"));
  EXPECT_NE(dgi, oga);
  EXPECT_EQ(Lignes("SELECT GET_IDENT_DEST, GET_MTT_TELEREGLER, GET_HEURE FROM GEN_EDI_TDFC ORDER BY GET_CODE", "DB_C_COMPTA").size(), 2u);
  EXPECT_TRUE(ExistePremierEnvoiEDI("1", "D1", "1 D1022025", "DGI.TVA"));
  EXPECT_FALSE(ExistePremierEnvoiEDI("1", "D1", "1 D1032025", "DGI.TVA"));
  EXPECT_FALSE(ExistePremierEnvoiEDI("1", "D2", "1 D1022025", "DGI.TVA"));

  // A report of the management centre updates its own row only.
  EXPECT_EQ(AppliquerRapportEDI("INFENT0001", "OGA", true, "A", "N° Orig : INFENT0001", EncodeDate(2025, 3, 6) +
                                                                                        EncodeTime(9, 30, 0, 0)),
            1);
  EXPECT_EQ(Lignes("SELECT GET_IDENT_DEST, GET_NIVEAU_ACS, GET_HEURE_RECEPT_CR FROM GEN_EDI_TDFC ORDER BY GET_CODE",
                   "DB_C_COMPTA"),
            (std::vector<std::string>{"DGI||", "OGA/12345678200010|A|09:30"}));
  // A recipient with no row of that number: every row of the number takes the report.
  EXPECT_EQ(AppliquerRapportEDI("INFENT", "BQE", false, "T", "cr.txt", EncodeDate(2025, 3, 7)), 2);
  EXPECT_EQ(AppliquerRapportEDI("AUTRE", "", false, "T", "cr.txt", EncodeDate(2025, 3, 7)), 0);
  EXPECT_EQ(Lignes("SELECT GET_NIVEAU_ACC FROM GEN_EDI_TDFC ORDER BY GET_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"T", "T"}));
}

// A file name built from a typed tax reference holding a double quote or a pattern character is found as it
// is: a second real filing of it is no first sending.
TEST_F(JournalEnvoisEDI, PremierEnvoiDUnNomAGuillemetsOuJokers) {
  for (const std::string nom : {"1 D1022025RE\"F1.EDP", "1 D1022025R*F?#2.EDP"}) {
    TLigneJournalEDI l = Ligne("DGI");
    l.GET_FICHIER = "/edi/" + nom;
    InsererLigneJournalEDI(l);
    EXPECT_TRUE(ExistePremierEnvoiEDI("1", "D1", "", nom)) << nom;
  }
  EXPECT_FALSE(ExistePremierEnvoiEDI("1", "D1", "", "1 D1022025REF1.EDP"));
  EXPECT_FALSE(ExistePremierEnvoiEDI("1", "D1", "", "1 D1022025RXFa12.EDP"));
}

TEST(LibellesJournalEDI, CodesStockesNommes) {
  const struct {
    const char* Famille;
    const char* Type;
    const char* Rof;
    const char* Court;
    const char* Long;
  } cas[] = {
      {"P", "A", "TS-2025", "TS10Ac.", "TS 10eme acompte"},
      {"P", "", "TS-2025", "Décl.", "Déclaration"},
      {"P", "2", "CVAE25", "CVAE2Ac.", "CVAE 2eme acompte"},
      {"P", "D", "IS25", "2573", ""},
      {"F", "N", "", "Normal", "Normal"},
      {"F", "", "", "", ""},
      {"T", "3", "", "Décl.A", ""},
      {"T", "R", "", "Rbt.", "Remboursement"},
      {"S", "3", "01", "Mensuelle Néant", ""},
      {"U", "9", "12", "Honoraire", ""},
      {"S", "1", "99", "", ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(LibelleTypeDeclarationEDI(c.Famille, c.Type, c.Rof), c.Court) << c.Famille << c.Type << c.Rof;
    EXPECT_EQ(LibelleTypeDeclarationEDI(c.Famille, c.Type, c.Rof, true), c.Long) << c.Famille << c.Type << c.Rof;
  }
  EXPECT_EQ(LibelleFamilleEDI("T"), "TVA");
  EXPECT_EQ(LibelleFamilleEDI("T", true), "EDI-TVA");
  EXPECT_EQ(DestinataireAfficheEDI("OGA/12345678200010", "T"), "OGA");
  EXPECT_EQ(DestinataireAfficheEDI("URSSAF75-0103", "S", true), "URSSAF75-Reg.général");
  EXPECT_EQ(DestinataireAfficheEDI("0102", "S", true), "Reg.agricole");
  EXPECT_EQ(DestinataireAfficheEDI("CAISSE-9", "S", true), "CAISSE-9");
  EXPECT_EQ(NiveauAccNomEDI("R"), "");
  EXPECT_EQ(NiveauAccNomEDI("R", true), "Réponse reçue");
  EXPECT_EQ(HeureFormateeEDI(0), "");
  EXPECT_EQ(HeureFormateeEDI(EncodeTime(8, 5, 0, 0)), "08:05");
}

}  // namespace
}  // namespace kel
