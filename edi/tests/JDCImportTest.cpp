// The readers of the portal's XML notices on files as the portal writes them (Latin-1 or UTF-8), with the
// tag table of the payroll returns in the temporary base of an opened dossier: the values of the last block,
// the copied tags of both forms, the blocks the second form leaves aside, and the files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/JDCImport.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_OutilsXML.h"

namespace kel {
namespace {

class LectureAvisJDC : public TDossierOuvertTest {
protected:
  std::string Fichier(const std::string& Nom, const std::string& Texte, bool Latin1 = false) {
    const std::string chemin = Chemin(Nom);
    std::ofstream(chemin, std::ios::binary) << (Latin1 ? pagescode::VersANSI(Texte) : Texte);
    return chemin;
  }
  static void CreerTableBalises() {
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        "CREATE TABLE TMP_BALISE (CODE COUNTER, BALISE TEXT(120), CONTENU_BALISE MEMO)");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  static std::vector<std::string> Balises() {
    return LignesRequete("SELECT BALISE, CONTENU_BALISE FROM TMP_BALISE ORDER BY CODE", "DB_TEMP");
  }
  static std::string Erreur(TJDCImport& Lecteur, const std::string& Chemin) {
    try {
      Lecteur.RetourneACS(Chemin);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

const char* const AvisPremiereForme =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<avisConformiteSigne>\n"
    "  <numeroAds>ADS1</numeroAds><referenceClient>REF1</referenceClient><sujet>C1 D1-ARCH</sujet>\n"
    "  <dateAcs>2025-03-06T14:30:00</dateAcs><fluxTest>true</fluxTest><statutAcs>03</statutAcs>\n"
    "  <statut>99</statut>\n"
    "  <declarationsAcceptees><flux>ducs</flux><statut>00</statut></declarationsAcceptees>\n"
    "  <declarationsAccepteesAno><flux>ducs</flux><statut>03</statut>\n"
    "    <erreurs><label>Première anomalie | &quot;x&quot;</label></erreurs>\n"
    "    <erreurs><label>L'autre</label></erreurs>\n"
    "  </declarationsAccepteesAno>\n"
    "</avisConformiteSigne>\n";

TEST_F(LectureAvisJDC, PremiereFormeDernierBlocEtBalisesCopiees) {
  CreerTableBalises();
  TJDCImport lecteur;
  const TRetourXML r = lecteur.RetourneACS(Fichier("acs.xml", AvisPremiereForme, true));
  EXPECT_EQ(r.rNumeroADS, "ADS1");
  EXPECT_EQ(r.rReferenceClient, "REF1");
  EXPECT_EQ(r.rSujet, "C1 D1-ARCH");
  EXPECT_EQ(r.rDateACS, "2025-03-06T14:30:00");
  EXPECT_EQ(r.rFluxTest, "true");
  EXPECT_EQ(r.rStatutACS, "03");
  EXPECT_EQ(r.rStatutADS, "");
  // The second block's status and errors only; the notice's own "statut" is no block value.
  EXPECT_EQ(r.rFlux, "ducs");
  EXPECT_EQ(r.rStatut, "03");
  EXPECT_EQ(r.rErreurs, "Première anomalie | \"x\"\r\nL'autre");
  EXPECT_EQ(Balises(), (std::vector<std::string>{"statut|99", "declarationsAcceptees|", "statut|00",
                                                 "declarationsAccepteesAno|", "statut|03", "label|Première anomalie - x",
                                                 "label|L autre"}));
  EXPECT_EQ(lecteur.DeclAccepteesEnCours, nullptr);
  ASSERT_NE(lecteur.ACSEnCours, nullptr);
  EXPECT_EQ(lecteur.ACSEnCours->DeclarationsAcceptees.size(), 2u);

  // Without the tag table the notice reads the same.
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), "TMP_BALISE");
  TJDCImport sansTable;
  EXPECT_EQ(sansTable.RetourneACS(Chemin("acs.xml")).rErreurs, r.rErreurs);
}

TEST_F(LectureAvisJDC, SecondeFormeBlocsDSNEtPaiementsLaissesDeCote) {
  CreerTableBalises();
  TJDCImportV2 lecteur;
  const TRetourXML r = lecteur.RetourneACS(Fichier(
      "ars.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns:avisReceptionSigne xmlns:ns=\"urn:jdc\">"
      "<ns:numeroAds>ADS2</ns:numeroAds><ns:datePublicationCr>2025-03-07</ns:datePublicationCr>"
      "<ns:declarationsRefusees><ns:flux>DSN</ns:flux><ns:statut>01</ns:statut>"
      "<ns:dsnRefusees><ns:destinataire> URSSAF </ns:destinataire><ns:codeDestinataire>U_75</ns:codeDestinataire>"
      "<ns:label>Rejet</ns:label></ns:dsnRefusees></ns:declarationsRefusees>"
      "<ns:paiements><ns:statut>77</ns:statut><ns:label>ignoré</ns:label></ns:paiements>"
      "</ns:avisReceptionSigne>"));
  EXPECT_EQ(r.rNumeroADS, "ADS2");
  EXPECT_EQ(r.DatePublicationCr, "2025-03-07");
  EXPECT_EQ(r.rFlux, "DSN");
  EXPECT_EQ(r.rStatut, "01");
  EXPECT_EQ(Balises(), (std::vector<std::string>{"declarationsRefusees|", "statut|01", "dsnRefusees|",
                                                 "destinataire|URSSAF", "codeDestinataire|U_75", "label|Rejet",
                                                 "FINdsnRefusees|", "FINdeclarationsRefusees|"}));
  // The first form reads no publication date.
  TJDCImport premiere;
  EXPECT_EQ(premiere.RetourneACS(Chemin("ars.xml")).DatePublicationCr, "");
}

TEST_F(LectureAvisJDC, FichiersRefuses) {
  const std::string malForme = Fichier("mal.xml", "<avisDepotSigne><sujet>x</avisDepotSigne>");
  // A declared DTD is refused before any entity of it is resolved.
  const std::string dtd = Fichier("dtd.xml",
                                  "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                                  "<avisDepotSigne><sujet>&x;</sujet></avisDepotSigne>");
  TJDCImport lecteur;
  EXPECT_EQ(Erreur(lecteur, malForme), "Format de fichier invalide");
  EXPECT_EQ(Erreur(lecteur, dtd), "Format de fichier invalide");
  EXPECT_EQ(Erreur(lecteur, Chemin("absent.xml")), "Format de fichier invalide");
  KELLog::Activer();
  EXPECT_EQ(Erreur(lecteur, malForme), "Fichier d'ACS invalide");
  EXPECT_EQ(Erreur(lecteur, dtd), "Fichier d'ACS invalide");
  KELLog::Desactiver();
  EXPECT_EQ(lecteur.DeclAccepteesEnCours, nullptr);
}

TEST(OutilsXMLEDI, BaliseEcriteAvecChevronsEchappes) {
  EXPECT_EQ(LireBaliseXML("statut", "&lt;statut&gt;03&lt;/statut&gt;"), "03");
  // A value that nothing closes (a cut answer) is not read.
  EXPECT_EQ(LireBaliseXML("statut", "<statut>03"), "");
  EXPECT_EQ(RemplacerCaracteresReserves("A & B"), "A &amp; B");
}

}  // namespace
}  // namespace kel
