// Around the letter print: the annotation merged into the lower text, the follow-up written once per print run,
// with the balance of every row the print presents, and the document identifier given to the notes of the run.
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/reminders/LettresRelance.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/CommandesTest.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

class LettresRelance : public TRelanceTest {};

KEL_INSTANCIER_MAGASINS(LettresRelance);

TEST(LettresRelanceTexte, AnnotationDansLeTexteBas) {
  const std::string par = "\\ql\\li0\\fi0\\ri0\\sb0\\sl\\sa0 \\plain\\f0\\fs24\\cf0 \\par";
  for (const auto& [bas, note, attendu] :
       {std::tuple{std::string("{\\rtf1 Bas}"), std::string("{\\rtf1 Note}"), "{\\rtf1 Note" + par + par + "\\rtf1 Bas}}"},
        {"{\\rtf1 Bas}", "{\\rtf1 Note}\r\n", "{\\rtf1 Note" + par + par + "\\rtf1 Bas}}\r\n"},
        {"Bas", "{\\rtf1 Note}", "{\\rtf1 Note}"},
        {"{\\rtf1 Bas}", "", "{\\rtf1 Bas}"}})
    EXPECT_EQ(TLettresRelance::FusionnerTexteBas(bas, note), attendu) << bas << " / " << note;
  TLettresRelance l;
  l.ListeAnnotations["CDUPONT"] = " Appelé le 15 ";
  EXPECT_EQ(l.RecupererAnnotationRelance("CDUPONT"), "Appelé le 15");
  EXPECT_EQ(l.RecupererAnnotationRelance("CMARTIN"), "");
}

TEST_P(LettresRelance, SuiviUneFoisParImpression) {
  Sql("DELETE FROM NOTES_TIERS");
  Client("CDUPONT", "Dupont", 2);
  Client("CMARTIN", "Martin", 1);
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0}, {"CDUPONT", 12, 30, 0}, {"CMARTIN", 10, 40, 0}});
  TSelectionRelance sel;
  sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
  sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
  sel.VerificationComptes();
  // The row of 30 deselected, but let through by the caller's filter: it counts against the minimum.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_RELANCE SET REL_SELECT = FALSE WHERE DEBIT = 30");
  TLettresRelance l;
  l.Filtre = "CPT_SELECT = TRUE";
  l.MontantMini = Currency::DepuisEntier(110);
  l.Suivi.Aujourdhui = [] { return EncodeDate(2025, 1, 20); };
  std::vector<std::string> verifies;
  l.VerifCompte = [&](const std::string& c) { verifies.push_back(c); };
  // An e-mail run writes nothing here.
  l.Suivi.Provenance = prMail;
  l.ApresImpression();
  EXPECT_TRUE(l.ListeIdCpt.empty());
  l.Suivi.Provenance = prEdition;
  l.ApresImpression();
  l.ApresImpression();
  EXPECT_EQ(verifies, std::vector<std::string>{"CDUPONT"});
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, NT_NIVEAU, NT_MONTANT FROM NOTES_TIERS"), std::vector<std::string>{"CDUPONT|2|130"});
  EXPECT_EQ(LignesRequete("SELECT CPT_NIV_REL FROM COMPTE WHERE CPT_CODE = 'CDUPONT'"), std::vector<std::string>{"3"});
  ASSERT_EQ(l.ListeIdCpt.size(), 1u);
  // The saved edition's identifier goes to the notes of that run only.
  l.ApresApercu();
  l.ApresImpression();
  EXPECT_EQ(l.ListeIdCpt.size(), 2u);
  l.ListeIdCpt.erase(l.ListeIdCpt.begin());
  l.IdentifiantGedEdition = 77;
  l.RenseignerDocGed();
  EXPECT_TRUE(l.ListeIdCpt.empty());
  EXPECT_EQ(LignesRequete("SELECT DAA_ID FROM NOTES_TIERS ORDER BY NT_CODE"), (std::vector<std::string>{"0", "77"}));
}

}  // namespace

namespace {

// The letters read back from their PDF: one page per account, the texts of its level with their tags, the
// lines to remind only, their balance, the warning, the annotation above the lower text; the follow-up written.
TEST_P(LettresRelance, LettresImprimees) {
  Sql("DELETE FROM NOTES_TIERS");
  Sql("DELETE FROM LETTRE_COMMUN WHERE LET_CODE = 1", "DB_C_COMMUN");
  Sql("INSERT INTO LETTRE_COMMUN (LET_CODE, LET_LIB, LET_TXT_HAUT, LET_TXT_BAS) VALUES (1, 'Rappel', "
      "'{\\rtf1\\ansi Le solde du compte [COMPTE] est de #SOLDE.\\par }', '{\\rtf1\\ansi {\\i Salutations} distingu\\''e9es\\par }')",
      "DB_C_COMMUN");
  Client("CDUPONT", "Dupont", 1);
  Client("CMARTIN", "Martin", 1);
  Sql("UPDATE TIERS SET TIER_POSTAL = '75001', TIER_BUREAU = 'PARIS' WHERE CPT_CODE = 'CDUPONT'");
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0, "FAC1"}, {"CDUPONT", 12, 30, 0, "FAC2"}, {"CMARTIN", 10, 40, 0, "FAC3"}});
  Ecriture(2, "BQ", 2024, 4, {{"CMARTIN", 10, 0, 50, "REG1"}, {"CMARTIN", 11, 60, 0, "FAC4"}});
  TSelectionRelance sel;
  sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
  sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
  sel.VerificationComptes();
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_RELANCE SET REL_SELECT = FALSE WHERE NUM_PIECE = 'FAC2'");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_RELANCE SET DIFF_REGL = TRUE WHERE CPT_CODE = 'CMARTIN'");
  TLettresRelance l;
  l.Filtre = "CPT_SELECT = TRUE";
  l.Entete = "Cabinet Exemple";
  l.Suivi.Aujourdhui = [] { return EncodeDate(2025, 1, 20); };
  l.ListeAnnotations["CDUPONT"] = "{\\rtf1\\ansi Appel du 15\\par }";
  // A line with documents in the store shows the picture; a long label takes two lines, the separators with it.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_RELANCE SET LE_GED = 'GED;5' WHERE NUM_PIECE = 'FAC1'");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "UPDATE TMP_RELANCE SET LIB_ECR = 'Facture des travaux du mois de mars' WHERE CPT_CODE = 'CMARTIN'");
  {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    l.ImageGED.assign(png.constData(), static_cast<size_t>(png.size()));
  }
  const std::string pdf = Chemin("relances.pdf");
  ExporterQuickRepPDF(l.QuickRep(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 2u);
  std::vector<int> images(2, 0);
  std::istringstream liste(test::SortieCommande("pdfimages -list '" + pdf + "' 2>/dev/null"));
  for (std::string ligne; std::getline(liste, ligne);) {
    int page = 0;
    if (std::sscanf(ligne.c_str(), "%d", &page) == 1 && page >= 1 && page <= 2) ++images[static_cast<size_t>(page - 1)];
  }
  EXPECT_EQ(images, (std::vector<int>{1, 0}));
  EXPECT_NE(pages[1].find("Facture des travaux du mois de mars"), std::string::npos) << pages[1];
  for (const auto& b : l.QuickRep().Bandes())
    if (b->Name == "QRBandDetail")
      for (const auto& e : b->Elements())
        if (e->Name.rfind("QRShapeSeparateur", 0) == 0) EXPECT_GT(e->Height, 10) << e->Name;
  for (const std::string& mot : {"Cabinet Exemple", "Le 20/01/2025", "Dupont", "75001 PARIS",
                                 "Le solde du compte CDUPONT est de 100,00 €.", "FAC1", "Net à payer 100,00 €", "Appel du 15",
                                 "Salutations distinguées"})
    EXPECT_NE(pages[0].find(mot), std::string::npos) << mot << "\n" << pages[0];
  EXPECT_EQ(pages[0].find("FAC2"), std::string::npos);
  EXPECT_EQ(pages[0].find("Attention"), std::string::npos);
  EXPECT_LT(pages[0].find("Appel du 15"), pages[0].find("Salutations"));
  // The letter's texts keep their own runs: the italic one prints in an italic face (nothing else is italic).
  const std::string polices = test::SortieCommande("pdffonts '" + pdf + "' 2>/dev/null");
  EXPECT_TRUE(polices.find("Italic") != std::string::npos || polices.find("Oblique") != std::string::npos) << polices;
  for (const std::string& mot : {"Martin", "Attention, ce compte possède", "REG1", "Net à payer 50,00 €"})
    EXPECT_NE(pages[1].find(mot), std::string::npos) << mot << "\n" << pages[1];
  // The real print wrote each account's follow-up, the deselected row in Dupont's balance.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, NT_MONTANT FROM NOTES_TIERS ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|130", "CMARTIN|50"}));
}

// A dossier whose footer size is still 0 takes the firm's at the first letters; one with its own size keeps it.
TEST_P(LettresRelance, TaillePiedDuCabinetReprise) {
  const std::string dossier = " WHERE CAB_CODE = " + T(CodeCabinetEnCours()) + " AND DOS_CODE = " + T(CodeDossierEnCours());
  Sql("UPDATE DOSSIER SET DOS_TAILLE_PIED = 25" + dossier, "DB_C_COMMUN");
  Client("CDUPONT", "Dupont", 1);
  Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0, "FAC1"}});
  TSelectionRelance sel;
  sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
  sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
  sel.VerificationComptes();
  for (const auto& [avant, apres] : {std::pair{"0", "25"}, {"", "25"}, {"12", "12"}}) {
    Sql(std::string("UPDATE PARAMETRE_COMPTA SET PAR_TAILLE_PIED = ") + T(avant));
    TLettresRelance l;
    l.Filtre = "CPT_SELECT = TRUE";
    l.Suivi.Provenance = prMail;
    ExporterQuickRepPDF(l.QuickRep(), Chemin("pied.pdf"));
    EXPECT_EQ(LignesRequete("SELECT PAR_TAILLE_PIED FROM PARAMETRE_COMPTA"), std::vector<std::string>{apres}) << avant;
  }
}

}  // namespace
