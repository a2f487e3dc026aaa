// The texts of the generation control report: a message's grid cells and print lines, the print's order, and
// the title of a generated file's report by its extension.
#include <gtest/gtest.h>

#include "edi/ControleGenerationEDI.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

// Sets only the fields that identify and order a message; labels, texts and value are left for the
// test to fill in. A page or line of 0 gives no "(page …)" or "(ligne …)" suffix.
TMessageErreur Message(const std::string& Etat, const std::string& CodeZone, const std::string& CodeTDFC, int Pg,
                       int Lg, TTypeMessageEDI Type = tmErreur) {
  TMessageErreur m;
  m.Etat = Etat;
  m.CodeZone = CodeZone;
  m.CodeTDFC = CodeTDFC;
  m.IndicePg = Pg;
  m.IndiceLg = Lg;
  m.TypeMessageEDI = Type;
  return m;
}

TEST(ControleGenerationEDI, CellulesEtLignesDUnMessage) {
  TMessageErreur m = Message("2050", "AA", "X1", 2, 3);
  m.EtatLib = "Bilan actif";
  m.LibZone = "Capital";
  m.LibelleErreur1 = "Montant négatif";
  m.LibelleErreur2 = "Zone obligatoire";
  m.Valeur = "-12";
  const TCellulesMessageEDI c = CellulesMessageEDI(m);
  EXPECT_EQ(c.Etat, "2050 - Bilan actif (page 2)");
  EXPECT_EQ(c.Zone, "AA - Capital (ligne 3)");
  EXPECT_EQ(c.Libelle, "Montant négatif\nZone obligatoire");
  // The line breaks differ: CR LF follows the value, while the two error texts stay joined by a
  // bare LF as in Libelle, so normalising either one changes the result.
  EXPECT_EQ(c.Information, "Valeur : \"-12\r\nMontant négatif\nZone obligatoire\"");
  EXPECT_EQ(LigneEtatEditionEDI(m, false), "Etat 2050 - \"Bilan actif\"  Page 2  ");
  // The flag picks the leading word: true gives "Bordereau", false gives "Zone".
  EXPECT_EQ(LigneZoneEditionEDI(m, true), "Bordereau AA - \"Capital\"  ligne 3  ");
  // Without zone code the form code stands in; with neither, no zone line at all.
  const TMessageErreur sansZone = Message("2050", "", "X1", 0, 0);
  EXPECT_EQ(CellulesMessageEDI(sansZone).Zone, "X1");
  EXPECT_EQ(CellulesMessageEDI(sansZone).Etat, "2050");
  EXPECT_EQ(LigneZoneEditionEDI(sansZone, false), "Zone X1");
  // A line index alone, here 4, is not enough to produce a zone line.
  EXPECT_EQ(LigneZoneEditionEDI(Message("2050", "", "", 0, 4), false), "");
}

TEST(ControleGenerationEDI, OrdreDeLEdition) {
  TListeMessagesEDI l;
  for (const auto& m : {Message("B", "Z", "", 0, 0, tmAvertissement), Message("B", "Z", "", 0, 2),
                        Message("A", "Y", "", 1, 0), Message("B", "Z", "", 0, 1), Message("A", "X", "", 1, 0)})
    l.push_back(std::make_unique<TMessageErreur>(m));
  std::string ordre;
  for (const TMessageErreur* m : MessagesTriesEDI(l))
    ordre += m->Etat + m->CodeZone + std::to_string(m->IndiceLg) + std::to_string(m->TypeMessageEDI) + " ";
  EXPECT_EQ(ordre, "AX00 AY00 BZ10 BZ20 BZ01 ");
}

TEST(ControleGenerationEDI, TitreEtCodeFonctionParExtension) {
  const struct {
    const char* Fichier;
    // Changes the outcome only in the .EDP rows, where it selects the function code.
    const char* Code;
    const char* Titre;
    const char* Fct;
  } cas[] = {
      {"/envoi/D1.tva", "", "Compte rendu de la génération du fichier EDI-TVA 03/2025", "RETV"},
      {"D1.CA1", "", "Compte rendu de la génération du fichier EDI-TDFC", "CEDI"},
      {"D1.EDP", "ISS", "Compte rendu de la génération du fichier EDI-Paiement", "RGIS"},
      {"D1.EDP", "DEF", "Compte rendu de la génération du fichier EDI-Paiement", "RTXP"},
      {"D1.EDP", "TS", "Compte rendu de la génération du fichier EDI-Paiement", "RTSA"},
      {"D1.EDP", "CVAE", "Compte rendu de la génération du fichier EDI-Paiement", "CEDI"},
      {"D1.DUCS", "", "Compte rendu de la génération du fichier DUCS-EDI", "PEDI"},
      {"D1.MUT", "", "Compte rendu de la génération du fichier EDI-MUTUELLE", "PEDI"},
      {"D1.TXT", "", "Compte rendu", "AVANT"},
  };
  for (const auto& c : cas) {
    // The "AVANT" marker shows whether the call writes fct: the .TXT row still gets a title but
    // leaves the marker in place.
    std::string titre, fct = "AVANT";
    // Every row passes March 2025, yet only the .tva title shows 03/2025. That row also covers a
    // lower-case extension behind a directory.
    TitreCompteRenduEDI(c.Fichier, c.Code, EncodeDate(2025, 3, 1), titre, fct);
    EXPECT_EQ(titre, c.Titre) << c.Fichier;
    EXPECT_EQ(fct, c.Fct) << c.Fichier;
  }
  std::string titre, fct;
  // A zero date drops the period from the title.
  TitreCompteRenduEDI("D1.TVA", "", 0, titre, fct);
  EXPECT_EQ(titre, "Compte rendu de la génération du fichier EDI-TVA");
}

}  // namespace
}  // namespace kel
