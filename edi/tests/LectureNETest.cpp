// The returns of the social declarations: the natures, states and time stamps every reader shares, the return
// node's forms, the reader's refusals, and the DSN business report read from files as the organisations write
// them, with its readable text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dossier/tests/OutilsDossierTest.h"
#include "edi/LectureNE_DSN.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

TEST(NaturesRetourDSN, TableEtatsEtDates) {
  size_t n = 0;
  // The count comes back through the reference argument; the initial zero makes sure that it was
  // really written.
  TLectureNE::Natures(n);
  EXPECT_EQ(n, 74u);
  EXPECT_EQ(TLectureNE::RecupererLibelleNature("94"), "CR métier DGFIP données nominatives (taux du PAS)");
  // The two fallback texts for an unknown nature differ by a final full stop, so they are not
  // interchangeable in a comparison.
  EXPECT_EQ(TLectureNE::RecupererLibelleNature("999"), "Nature inconnue.");
  EXPECT_EQ(TLectureNE::RecupererLibOPSSelonNature("999"), "Nature inconnue");
  EXPECT_EQ(TLectureNE::RecupererLibOPSSelonNature("62"), "URSSAF");
  EXPECT_EQ(TLectureNE::RecupererLibelleNature("45"), "Compte-rendu métier \"cinéma, spectacle, expatriés\"");
  EXPECT_EQ(TLectureNE::RecupererTypeCRNature("44"), tcrPDFOuDSN);
  EXPECT_EQ(TLectureNE::RecupererTypeCRNature("999"), tcrAucun);

  // Keys are matched whatever their case, and the state returned carries the table's own spelling:
  // "ok" gives "OK".
  const TEtatEnvoiDeclaration ok = TLectureNE::RecupererEtatEnvoi("ok");
  EXPECT_EQ(ok.Cle, "OK");
  EXPECT_EQ(ok.Couleur, clLime);
  EXPECT_EQ(ok.Etat, TEnumEtatEnvoiDeclaration::Ok);
  EXPECT_EQ(TLectureNE::RecupererEtatEnvoi("Ano").Libelle, "Anomalie");
  // An unknown key yields a usable neutral state with empty texts and the button face colour, so
  // callers can display it without a test. Joining the two strings checks both at once.
  const TEtatEnvoiDeclaration inconnu = TLectureNE::RecupererEtatEnvoi("XX");
  EXPECT_EQ(inconnu.Etat, TEnumEtatEnvoiDeclaration::Inconnu);
  EXPECT_EQ(inconnu.Cle + inconnu.Libelle, "");
  EXPECT_EQ(inconnu.Couleur, clBtnFace);

  // The stamp is fourteen digits, year to seconds: 20240305140700 is 5 March 2024 at 14:07. The
  // expected text goes through DateTimeToStr so that the test follows the same date format.
  EXPECT_EQ(TLectureNE::FormatterDateDSN("20240305140700"), DateTimeToStr(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0)));
  // In turn: one digit short, month 13, a letter among the digits, hour 25, and nothing at all.
  // Each gives an empty text and no exception.
  for (const char* faux : {"2024030514070", "20241305140700", "2024030514a700", "20240305250000", ""})
    EXPECT_EQ(TLectureNE::FormatterDateDSN(faux), "") << faux;

  TNoeudRetour noeud;
  noeud.FIdOPS = "DGFIP";
  noeud.FNature = "94";
  noeud.FDatePublication = noeud.FDateProduction = "D";
  noeud.FStatut = "OK";
  noeud.FUrl = "U";
  // The empty delegate keeps its place between two semicolons, so the columns never shift.
  EXPECT_EQ(noeud.ToCsv(), "DGFIP;;94;D;D;OK;U");
  EXPECT_EQ(noeud.Serialize(), "Statut: OK\r\nID OPS : DGFIP, ID DELEG : \r\nNature: 94\r\nURL : U\r\n");
  TNoeudRetour copie;
  copie.Copier(noeud);
  // Comparing the CSV forms covers the seven fields written there and nothing beyond them.
  EXPECT_EQ(copie.ToCsv(), noeud.ToCsv());
}

class LectureRetourDSN : public TEspaceTest {
protected:
  std::string Fichier(const std::string& Nom, const std::string& Texte) {
    std::ofstream(Chemin(Nom), std::ios::binary) << Texte;
    return Chemin(Nom);
  }
  // Reading happens in the constructor, so a refusal shows up as its exception. An empty result
  // means that the file was accepted.
  static std::string Erreur(const std::string& Chemin) {
    try {
      TLectureNE_DSN lecture(Chemin);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(LectureRetourDSN, FichiersRefuses) {
  const std::string long300 = Chemin(std::string(300, 'x'));
  // The message quotes just the first 128 characters of the path, which keeps it short however
  // long the refused path is.
  EXPECT_EQ(Erreur(long300), "TLectureNE_DSN.Create() : Le chemin du fichier de compte rendu \"" + long300.substr(0, 128) +
                                 "\" est incorrect !");
  const std::string illisible = "TLectureNE_DSN.Create() : Le fichier XML n'est pas lisible ou est mal formaté !";
  EXPECT_EQ(Erreur(Fichier("mal.xml", "<crm><envoi>")), illisible);
  // A declared DTD makes the document unreadable: its entities are never resolved.
  EXPECT_EQ(Erreur(Fichier("dtd.xml", "<?xml version=\"1.0\"?><!DOCTYPE crm [<!ENTITY x SYSTEM "
                                      "\"file:///etc/hostname\">]><crm identifiant=\"&x;\"/>")),
            illisible);
}

TEST_F(LectureRetourDSN, CompteRenduNominatifEtSonTexte) {
  TLectureNE_DSN l(Fichier(
      "crm.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<crm identifiant=\"CRM1\" type=\"CRM Nominatif\">\n"
      " <envoi>\n"
      "  <envoi_identification><idflux>F1</idflux><emetteur_siret>12345678900012</emetteur_siret></envoi_identification>\n"
      "  <envoi_bilan><envoi_etat>ano</envoi_etat></envoi_bilan>\n"
      "  <envoi_anomalie><description><code>E1</code><categorie>bloquant</categorie><message>Rejet</message>"
      "</description></envoi_anomalie>\n"
      " </envoi>\n"
      " <declaration>\n"
      "  <declaration_identification><SIREN>123456789</SIREN></declaration_identification>\n"
      "  <declaration_bilan><etat>OK</etat>\n"
      "   <salarie><NIR>N</NIR><nom_famille>Martin</nom_famille><nom_usage>Durand</nom_usage><prenoms>Jean Paul</prenoms>"
      "<taux_imposition_PAS>7.5</taux_imposition_PAS>"
      "<future_imposition_PAS><date_effet>2025-01-01</date_effet><taux>8.1</taux></future_imposition_PAS></salarie>\n"
      "  </declaration_bilan>\n"
      "  <declaration_anomalie><description><code>A2</code><categorie>Bloquant</categorie><message>Écart</message>"
      "<numero_ligne>12</numero_ligne><nombre>3</nombre></description>\n"
      "   <environnement><salarie><NTT>T9</NTT></salarie>"
      "<contrat><date_debut_contrat>20240101000000</date_debut_contrat><numero_contrat>C7</numero_contrat></contrat>"
      "</environnement>\n"
      "  </declaration_anomalie>\n"
      " </declaration>\n"
      "</crm>\n"));
  EXPECT_EQ(l.FIdentifiantCRM, "CRM1");
  // The type is stored in lower case, so code comparing it must use lower-case text.
  EXPECT_EQ(l.FTypeCRM, "crm nominatif");
  ASSERT_TRUE(l.FInfosEnvoi && l.FInfosDecla);
  EXPECT_EQ(l.FInfosEnvoi->FSIRETEmetteur, "12345678900012");
  EXPECT_EQ(l.FInfosEnvoi->EtatEnvoi().Etat, TEnumEtatEnvoiDeclaration::Ano);
  // The declaration gives a SIREN and no establishment number, and SIRET() then returns those nine
  // digits alone.
  EXPECT_EQ(l.FInfosDecla->SIRET(), "123456789");
  EXPECT_EQ(l.FInfosDecla->EtatDeclaration().Etat, TEnumEtatEnvoiDeclaration::Ok);
  ASSERT_EQ(l.FInfosDecla->TailleListeDeclaAno(), 1u);
  // "Bloquant" with its capital is not the blocking category.
  EXPECT_FALSE(l.FInfosDecla->RecupererDeclaAno(0).FAnoBloquante);
  EXPECT_TRUE(l.FInfosEnvoi->RecupererEnvoiAno(0).FAnoBloquante);
  // The text runs from the filing's anomalies to the employees of the declaration's summary, then
  // to its anomalies with their context. Martin, usage name Durand, is shown as DURAND. The
  // current rate 7.5 applies on receipt, and the future one, 8.1, from its own date. Employee T9
  // has no NIR, so the NTT identifies him, and no rate, which is stated. Line number and count
  // appear for A2, which has them, and not for E1.
  EXPECT_EQ(l.Serialize(),
            "\r\nAnomalie E1 (Bloquante) : \"Rejet\"\r\n"
            "--Salarié N : DURAND Jean Paul - Taux PAS 7.5 (applicable dès réception du CRM) - Taux PAS 8.1 (applicable "
            "à partir de 01/01/2025)\r\n"
            "\r\nAnomalie A2 (Non Bloquante) : \"Écart\" à la ligne 12 (3 erreur(s) identique(s))\r\n"
            "--Salarié T9 : Pas de taux PAS transmis\r\n"
            "--Contrat numéro C7 à partir du " +
                TLectureNE::FormatterDateDSN("20240101000000") + "\r\n");
}

TEST_F(LectureRetourDSN, EnvoiSansDeclaration) {
  // The filing sits one level deeper here, under a "retour" element, and must still be found. The
  // root has no identifier, which reads as an empty string.
  TLectureNE_DSN l(Fichier("envoi.xml",
                           "<crm type=\"AR\"><retour><envoi><envoi_anomalie><description><code>E5</code>"
                           "<categorie>non bloquant</categorie><message>m</message></description></envoi_anomalie>"
                           "</envoi></retour></crm>"));
  EXPECT_EQ(l.FIdentifiantCRM, "");
  EXPECT_EQ(l.FTypeCRM, "ar");
  // Without a declaration the pointer is null, so code using it must test it first; Serialize does
  // cope and prints the filing's part alone.
  EXPECT_EQ(l.FInfosDecla, nullptr);
  EXPECT_EQ(l.Serialize(), "\r\nAnomalie E5 (Non Bloquante) : \"m\"\r\n");
}

}  // namespace
}  // namespace kel
