/*
 * Checks how comment codes turn into text, how image and document components load and fall back to
 * a caption, and how a button copies its settings. Expected output is read as text from recording
 * canvases instead of a real printer. The loading hooks and the printers are program-wide, so the
 * image and document case swaps them for lambdas and local recorders and puts them back at its
 * end.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Commentaire.h"
#include "reports/tests/CanevasEnregistreur.h"
#include "reports/tests/EnregistreurCanevas.h"

using namespace kel;

TEST(TCCommentaire, CodesDuCommentaire) {
  TMemTable t;
  t.FieldDefs().Add("SOLDE", ftString, 20);
  t.FieldDefs().Add("NOM", ftString, 20);
  t.Open();
  t.Append();
  t.FieldByName("SOLDE").SetAsString("1234,5");
  t.FieldByName("NOM").SetAsString("Durand");
  t.Post();
  TCCommentaire c;
  c.Donnees = &t;
  struct Cas {
    std::string code;
    std::string attendu;
  };
  // The expected text comes from the formatter itself, so the cases check the choice of format and
  // the padding, not the number's layout. The padding below needs it to be at most 12 characters,
  // since 12 - size is unsigned and would wrap.
  const std::string nombre = KELFormater::Chaine("1234,5", ktcNumerique);
  const Cas sansGestionnaire[] = {
      {"solde#RND", std::string(12 - nombre.size(), ' ') + nombre},  // a data field, number, right-aligned in 12
      {"SOLDE#RN", nombre},
      {"NOM#RA", "Durand"},
      {"SOLDE#XN", "#VALEUR"},
      {"SOLDE#R", "#VALEUR"},
      {"SOLDE#RQ", "#VALEUR"},
      {"INCONNU#RA", "#CHAMP"},
      {"VILLE", "#VALEUR"},  // a dynamic code with no handler
  };
  for (const Cas& k : sansGestionnaire) EXPECT_EQ(c.EvaluerCode(k.code), k.attendu) << k.code;
  // The comparison is with upper case, so "ville" gives "Lyon" only if the code is upper-cased
  // before the handler runs; any other code gets "42".
  c.SurCodeCommentaire = [](TCChampDynamique& d) { d.SetEnChaine(d.Code() == "VILLE" ? "Lyon" : "42"); };
  EXPECT_EQ(c.EvaluerCode("ville"), "Lyon");
  EXPECT_EQ(c.EvaluerCode("X#DN"), KELFormater::Chaine("42", ktcNumerique));
  // The data source is opened for the merge when it was closed, and closed again.
  t.Close();
  // The result is ignored: only the closed state afterwards matters.
  c.EvaluerCode("NOM#RA");
  EXPECT_FALSE(t.Active());
}

TEST(TCImageEtOle, ChargementEtCadreDeRemplacement) {
  const auto ancienneTaille = TRessourcesComposants::TailleImage;
  const auto ancienDocument = TRessourcesComposants::ChargerDocument;
  TCImage image;
  EXPECT_EQ(image.Caption, "#AUCUNE");
  // With no size hook the load fails, and the caption becomes the file name without its folder,
  // plus "?".
  TRessourcesComposants::TailleImage = nullptr;
  image.ChargerFichier("/images/logo.png", true);
  EXPECT_EQ(image.Caption, "logo.png?");
  TRessourcesComposants::TailleImage = [](const std::string& f, int32_t& l, int32_t& h) {
    l = 120;
    h = 40;
    return f == "/images/logo.png";
  };
  image.ChargerFichier("/images/logo.png", true);
  EXPECT_EQ(image.Caption, "");
  EXPECT_EQ(image.Width(), 120);

  int chargements = 0;
  // Captures the local counter by reference, so this hook must not outlive the case.
  TRessourcesComposants::ChargerDocument = [&](const std::string& f, bool complet, int32_t& l, int32_t& h) {
    ++chargements;
    l = complet ? 300 : 200;
    h = 100;
    return f != "/docs/abime.xlsx";
  };
  TCOle ole;
  EXPECT_EQ(ole.Caption, "(OLE)");
  ole.ChargerOle("/docs/tableau.xlsx");
  // The same path again does not reach the hook, so the count stays at 1; Rafraichir then forces a
  // second call.
  ole.ChargerOle("/docs/tableau.xlsx");
  EXPECT_EQ(chargements, 1);
  EXPECT_EQ(ole.Width(), 200);
  ole.Rafraichir();
  EXPECT_EQ(chargements, 2);
  ole.ChargerOle("/docs/abime.xlsx");
  EXPECT_EQ(ole.Caption, "abime.xlsx?");

  // What cannot be shown prints as a framed caption, except for pagination.
  test::EnregistreurCanevas prevu, pagination;
  TImprimantesGlobales::PrinterPrevu = &prevu;
  TImprimantesGlobales::PrinterPagination = &pagination;
  ole.SetBounds({10, 10, 110, 60});
  TRectVRE r;
  ole.Imprime(diPrevu, r);
  // The caption starts 2 units inside the corner at 10,10.
  EXPECT_EQ(prevu.canevas.Filtrer("texte"), (std::vector<std::string>{"texte 12,12 a0 'abime.xlsx?'"}));
  ole.Imprime(diNeant, r);
  EXPECT_TRUE(pagination.canevas.Appels.empty());
  image.Imprime(diPrevu, r);
  EXPECT_EQ(prevu.canevas.Filtrer("image").size(), 1u);
  // The recorders are locals, so the global pointers would dangle after the case.
  TImprimantesGlobales::PrinterPrevu = nullptr;
  TImprimantesGlobales::PrinterPagination = nullptr;
  TRessourcesComposants::TailleImage = ancienneTaille;
  TRessourcesComposants::ChargerDocument = ancienDocument;
}

TEST(TCBouton, ClicEtEnregistrement) {
  TCBouton b;
  EXPECT_EQ(b.Libelle, "...");
  EXPECT_EQ(b.Width(), 75);
  int clics = 0;
  b.SurClick = [&](TCBouton&) { ++clics; };
  b.BoutonClick();
  EXPECT_EQ(clics, 1);
  b.Libelle = "Valider";
  b.Instructions = "CALCULER";
  TCBouton relu;
  relu.Coller(b.Copier());
  EXPECT_EQ(relu.Libelle, "Valider");
  EXPECT_EQ(relu.Instructions, "CALCULER");
  test::CanevasEnregistreur c;
  b.DessinerConception(c);
  EXPECT_EQ(c.Filtrer("texte").size(), 1u);
}
