/*
 * Writes small layouts to a temporary folder, then checks what loading, listing and saving make of
 * them. ChargerFichierVRE, or a TChargerVRE bound to an engine or filled by hand, turns the stored
 * records into a list of bands and a list of components, which the bands also hold as children. A
 * component pointer thus sits in two lists and must be freed through one only. Other tests list
 * field codes, save a sheet and print damaged records. The network check and the document reader
 * are static hooks that tests replace, so they have to be put back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/KELFichier.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/tests/CanevasEnregistreur.h"
#include "reports/tests/EnregistreurCanevas.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// The anchor ties a label to the style file: esAucun leaves it alone, esFDP makes it background,
// and esTitre gives it the look of the style's component with the same anchor.
TBlocLabel LabelA(TRectVRE r, const std::string& texte, TEltStyle ancre, int32_t taille = 10) {
  TBlocLabel b;
  b.Rect = r;
  b.Caption = texte;
  b.Police = {0, "Arial", taille, 0};
  b.Color = clWhite;
  b.AncreStyle = ancre;
  return b;
}
TBlocBande BandeA(TRectVRE r, uint8_t type) { return {r, clWhite, type, 0, ""}; }
TBlocChamp ChampA(TRectVRE r, const std::string& code) {
  TBlocChamp c;
  c.Label = LabelA(r, "[" + code + "]", esAucun);
  c.Code = code;
  c.TypeChamp = 0;
  return c;
}

// A document's lists, freed as the engine frees them: components, then the bands.
struct Chargement {
  TListeBandes bandes;
  TListeComposants composants;
  TEnregHeader header;
  ~Chargement() {
    composants.DetruireComposants();
    // The child lists hold the pointers just freed through composants, so they are emptied, not
    // destroyed; destroying them would free each component twice. Positions in these lists run
    // from 1.
    for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
    bandes.DetruireComposants();
  }
};

class Chargeur : public ::testing::Test {
protected:
  fs::path dossier;
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
    // real folder name.
    std::string modele = (fs::temp_directory_path() / "charger_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier = modele;
  }
  void TearDown() override {
    fs::remove_all(dossier);
    // The hook is static and outlives the test; without this reset a test that answers "network"
    // would change how the next ones load their files.
    TChargerVRE::EstSurReseau = [](const std::string&) { return false; };
  }
  // Of the two options, the first compresses the file and the second writes the index beside it.
  // The header takes the bare file name as the layout's name, and the full path is returned.
  std::string Ecrire(const std::string& nom, const std::vector<TEnregVRE>& e, TOptionsSauvegardeVRE o = {}) {
    const std::string chemin = (dossier / nom).string();
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirNomEtat(nom);
    EnregistrerFichierVRE(chemin, h, e, o);
    return chemin;
  }
  // Gives the engine's error code, or -1 when f raises nothing. Other exceptions pass through and
  // fail the test, so a wrong exception type is not mistaken for a code.
  static int Code(const std::function<void()>& f) {
    try {
      f();
    } catch (const EMoteurImpression& e) {
      return e.CodeErreur();
    }
    return -1;
  }
};

}  // namespace

TEST(FormatEtat, GenreParLExtension) {
  struct Cas {
    const char* nom;
    TFormatEtat attendu;
  };
  // The extension decides, whatever its case, and has to match in full: ".vr" is unknown. The
  // leading star counts only when no known extension follows, so "*EDITION" is feQuickRep but
  // "*x.vre" is still feVRE.
  const Cas cas[] = {{"bilan.vre", feVRE},   {"etat.VRE2", feVRE},  {"x.vr", feInconnu}, {"a.xls", feExcel},
                     {"a.XLSM", feExcel},    {"a.ods", feExcel},    {"a.docx", feWord},    {"a.Pdf", fePDF},     {"a.cmt", feCmt},
                     {"*EDITION", feQuickRep}, {"*x.vre", feVRE},   {"sans", feInconnu}};
  for (const Cas& c : cas) EXPECT_EQ(ObtenirFormatFichierEtat(c.nom), c.attendu) << c.nom;
  EXPECT_TRUE(EstReferenceGED("GED:12"));
  EXPECT_FALSE(EstReferenceGED("ged:12"));
}

TEST_F(Chargeur, ChargerUnEtat) {
  const std::string chemin = Ecrire("page.vre", {
      {teBande, BandeA({0, 0, 748, 100}, 1)},
      {teLabel, LabelA({10, 10, 110, 30}, "Titre", esAucun)},
      {teBande, BandeA({0, 100, 748, 200}, 2)},
      {teRubrique, TCorpsRubrique{ChampA({10, 120, 110, 140}, "SOLDE"), 0}},
      {teOle, TCorpsOle{{10, 150, 50, 190}, "classeur.xlsx"}},
  });
  Chargement c;
  ChargerFichierVRE(chemin, c.header, c.bandes, "", c.composants);
  EXPECT_EQ(c.header.NomEtat(), "page.vre");
  ASSERT_EQ(c.bandes.NbComposants(), 2);
  ASSERT_EQ(c.composants.NbComposants(), 3);
  EXPECT_EQ(c.bandes.LComposant(1)->ComposantsEnfants().NbComposants(), 1);
  EXPECT_EQ(c.bandes.LComposant(2)->ComposantsEnfants().NbComposants(), 2);
  EXPECT_NE(c.composants.Champ("SOLDE"), nullptr);
  EXPECT_NE(dynamic_cast<TCOle*>(c.composants.LComposant(3)), nullptr);
}

// A loader bound to an engine loads the engine's source, with its style, into the engine's own lists; binding
// it again to the same engine leaves what was changed since.
TEST_F(Chargeur, LieAuMoteur) {
  const std::string chemin = Ecrire("moteur.vre", {
      {teBande, BandeA({0, 0, 748, 100}, 1)},
      {teLabel, LabelA({10, 10, 110, 30}, "Titre", esAucun)},
  });
  TImpressionVRE moteur;
  moteur.SetFichierSource(chemin);
  moteur.FichierStyle = "";
  TChargerVRE chargeur;
  chargeur.SetImpressionVRE(&moteur);
  EXPECT_EQ(chargeur.Fichier, chemin);
  EXPECT_EQ(chargeur.Bandes, &moteur.Bandes());
  EXPECT_EQ(chargeur.Composants, &moteur.Composants());
  // Changing Fichier by hand shows whether binding copies again: with the same engine the changed
  // path survives. Unbinding with nullptr makes the next binding a new one, which takes the
  // engine's source back.
  chargeur.Fichier = (dossier / "absent.vre").string();
  chargeur.SetImpressionVRE(&moteur);
  EXPECT_EQ(chargeur.Fichier, (dossier / "absent.vre").string());
  chargeur.SetImpressionVRE(nullptr);
  chargeur.SetImpressionVRE(&moteur);
  EXPECT_EQ(chargeur.Fichier, chemin);
  chargeur.Charger();
  ASSERT_EQ(moteur.Bandes().NbComposants(), 1);
  ASSERT_EQ(moteur.Composants().NbComposants(), 1);
  EXPECT_EQ(moteur.Composants().LComposant(1)->ImpressionVRE, &moteur);
}

TEST_F(Chargeur, SourcesAbsentesEtAbimees) {
  Chargement c;
  EXPECT_EQ(Code([&] { ChargerFichierVRE((dossier / "absent.vre").string(), c.header, c.bandes, "", c.composants); }),
            ceOuvertureImpossible);
  const std::string chemin = Ecrire("ok.vre", {{teBande, BandeA({0, 0, 748, 1078}, 0)}});
  // A missing style file is an error even though this layout has no anchored component; a style
  // that exists but cannot be read is ignored in that case, as the style test shows.
  EXPECT_EQ(Code([&] { ChargerFichierVRE(chemin, c.header, c.bandes, (dossier / "style.vre").string(), c.composants); }),
            ceOuvertureImpossible);
  // A report edition is not checked and loads nothing here.
  ChargerFichierVRE("*EDITION_BILAN", c.header, c.bandes, "", c.composants);
  EXPECT_EQ(c.bandes.NbComposants(), 0);
  // A damaged record: nothing of the layout is kept.
  std::ofstream(chemin, std::ios::binary | std::ios::app) << '\x07' << "court";
  EXPECT_EQ(Code([&] { ChargerFichierVRE(chemin, c.header, c.bandes, "", c.composants); }), ceFichierEndommage);
  EXPECT_EQ(c.bandes.NbComposants() + c.composants.NbComposants(), 0);
}

TEST_F(Chargeur, StyleRemplaceLeFondEtHabilleLesAncres) {
  const std::string etat = Ecrire("etat.vre", {
      {teBande, BandeA({0, 0, 748, 1078}, 0)},
      {teLabel, LabelA({5, 5, 100, 20}, "fond de l'état", esFDP)},
      {teLabel, LabelA({10, 100, 200, 130}, "Titre", esTitre, 10)},
      {teShape, TBlocForme{{10, 200, 100, 260}, 1, 1, clWhite, cstRectangle, 0, esForme1}},
  });
  const std::string style = Ecrire("style.vre", {
      {teBande, BandeA({0, 0, 748, 1078}, 0)},
      {teImage, TCorpsImage{{0, 0, 748, 60}, "logo.png", esFDP, true}},
      {teLabel, LabelA({0, 70, 300, 80}, "style du fond", esFDP)},
      {teLabel, LabelA({0, 0, 10, 10}, "modèle", esTitre, 16)},
      {teShape, TBlocForme{{0, 0, 10, 10}, 0, 2, 0x00FF0000, cstRoundRect, 0x0000FF, esForme1}},
  });
  Chargement c;
  ChargerFichierVRE(etat, c.header, c.bandes, style, c.composants);
  // Two background components from the style plus the layout's title and shape. The style's own
  // title and shape serve only as models and are not added.
  ASSERT_EQ(c.composants.NbComposants(), 4);
  // The style's background first, in its order, marked; the layout's own background dropped.
  EXPECT_NE(dynamic_cast<TCImage*>(c.composants.LComposant(1)), nullptr);
  EXPECT_TRUE(c.composants.LComposant(1)->ComposantStyle);
  EXPECT_EQ(static_cast<TCLabel*>(c.composants.LComposant(2))->Caption, "style du fond");
  EXPECT_TRUE(c.composants.LComposant(2)->ComposantStyle);
  // The title takes the style's font; its top moves by the difference of the font heights (13 - 21).
  auto* titre = static_cast<TCLabel*>(c.composants.LComposant(3));
  EXPECT_EQ(titre->Caption, "Titre");
  EXPECT_EQ(titre->Font.Taille, 16);
  // The bottom edge stays at 130 and only the top moves: 100 + 13 - 21 = 92, so the larger font
  // gets a taller label.
  EXPECT_EQ(titre->BoundsRect(), (TRectVRE{10, 92, 200, 130}));
  // An anchored component takes the style's look but still belongs to the layout, so it is not
  // marked like the background ones.
  EXPECT_FALSE(titre->ComposantStyle);
  auto* forme = static_cast<TCShape*>(c.composants.LComposant(4));
  EXPECT_EQ(forme->Shape(), cstRoundRect);
  EXPECT_EQ(forme->Color(), 0x00FF0000);
  EXPECT_EQ(forme->Pen.Couleur, 0x0000FF);
  // Every component sits in the page band.
  EXPECT_EQ(c.bandes.LComposant(1)->ComposantsEnfants().NbComposants(), 4);

  // A layout with no anchored component ignores the style, even one that cannot be read.
  const std::string simple = Ecrire("simple.vre", {{teBande, BandeA({0, 0, 748, 1078}, 0)},
                                                   {teLabel, LabelA({5, 5, 100, 20}, "x", esAucun)}});
  std::ofstream((dossier / "abime.vre").string()) << "pas un état";
  Chargement d;
  ChargerFichierVRE(simple, d.header, d.bandes, (dossier / "abime.vre").string(), d.composants);
  EXPECT_EQ(d.composants.NbComposants(), 1);
  // ... but one with anchors fails with it.
  Chargement e;
  EXPECT_EQ(Code([&] { ChargerFichierVRE(etat, e.header, e.bandes, (dossier / "abime.vre").string(), e.composants); }),
            ceMauvaisFormat);
  TPoliceCanevas police;
  EXPECT_FALSE(ObtenirPoliceZoneCommentaire(style, police));
}

TEST_F(Chargeur, EtatCompresseEtCopieDuReseau) {
  const std::string chemin = Ecrire("zip.vre", {{teBande, BandeA({0, 0, 748, 1078}, 0)},
                                                {teLabel, LabelA({5, 5, 100, 20}, "compressé", esAucun)}},
                                    {true, false});
  const std::string copie = KELChemin::GetCheminTempUtilisateur() + "/$zip.vre";
  std::error_code ec;
  // A copy left by an earlier run would make the first pass fail. The error_code form does not
  // throw when there is nothing to remove.
  fs::remove(copie, ec);
  // The order matters: the network copy stays after a load, so the local pass has to come first to
  // prove that it makes none.
  for (bool reseau : {false, true}) {
    // The flag is captured by value because the hook lives on after this pass of the loop.
    TChargerVRE::EstSurReseau = [reseau](const std::string&) { return reseau; };
    Chargement c;
    ChargerFichierVRE(chemin, c.header, c.bandes, "", c.composants);
    ASSERT_EQ(c.composants.NbComposants(), 1);
    EXPECT_EQ(static_cast<TCLabel*>(c.composants.LComposant(1))->Caption, "compressé");
    EXPECT_EQ(fs::exists(copie), reseau);
    // The extracted copy does not stay.
    EXPECT_FALSE(fs::exists(KELChemin::GetCheminTempUtilisateur() + "/zip.vre"));
  }
  fs::remove(copie, ec);
  // An archive that cannot be extracted.
  std::ofstream((dossier / "faux.vre").string(), std::ios::binary) << "PK\x03\x04 pas une archive";
  Chargement c;
  EXPECT_EQ(Code([&] { ChargerFichierVRE((dossier / "faux.vre").string(), c.header, c.bandes, "", c.composants); }),
            ceDecompressionImpossible);
  fs::remove(copie, ec);
}

TEST_F(Chargeur, DocumentBureautique) {
  const std::string classeur = (dossier / "tableau.xlsx").string();
  std::ofstream(classeur) << "x";
  Chargement c;
  // A workbook has no layout of its own, so the loader builds one: a single full-page band and an
  // OLE frame that shows the whole sheet. The file's content is not a real workbook and need not
  // be.
  ChargerFichierVRE(classeur, c.header, c.bandes, "", c.composants);
  EXPECT_EQ(c.header.TypeAcces(), taEnreg);
  ASSERT_EQ(c.bandes.NbComposants(), 1);
  EXPECT_EQ(c.bandes.LComposant(1)->BoundsRect(), (TRectVRE{0, 0, 748, 1078}));
  ASSERT_EQ(c.composants.NbComposants(), 1);
  auto* ole = dynamic_cast<TCOle*>(c.composants.LComposant(1));
  ASSERT_NE(ole, nullptr);
  EXPECT_EQ(ole->NomFichier(), classeur);
  EXPECT_TRUE(ole->FeuilleExcelComplete);
  // With a style, the style's background OLE frame takes the document.
  const std::string style = Ecrire("cadre.vre", {{teOle, TCorpsOle{{20, 20, 700, 1000}, "", esFDP}}});
  Chargement d;
  ChargerFichierVRE(classeur, d.header, d.bandes, style, d.composants);
  // Still one component: the style's frame replaces the one the loader would have built, and keeps
  // its style mark.
  ASSERT_EQ(d.composants.NbComposants(), 1);
  auto* cadre = dynamic_cast<TCOle*>(d.composants.LComposant(1));
  ASSERT_NE(cadre, nullptr);
  EXPECT_EQ(cadre->NomFichier(), classeur);
  EXPECT_TRUE(cadre->AutoSize);
  EXPECT_TRUE(cadre->ComposantStyle);
}

TEST_F(Chargeur, ListerLesRubriques) {
  TCorpsCalcul calcul{ChampA({0, 300, 10, 310}, "TOTAL"), tcAucun, "[A]+[B]"};
  // The records are deliberately out of page order and COMPTE appears twice, so that record order,
  // sorting by position and removal of duplicates each give a different list.
  const std::vector<TEnregVRE> page = {
      {teBande, BandeA({0, 0, 748, 1078}, 0)},
      {teRubrique, TCorpsRubrique{ChampA({40, 120, 100, 140}, "SOLDE"), 0}},
      {teRubrique, TCorpsRubrique{ChampA({30, 20, 100, 40}, "COMPTE"), 0}},
      {teRubrique, TCorpsRubrique{ChampA({30, 50, 100, 70}, "COMPTE"), 0}},
      {teDyna, ChampA({0, 400, 10, 410}, "DYN")},
      {teOle, TCorpsOle{{0, 500, 10, 510}, "doc.docx"}},
      {teCalcul, calcul},
      {teCalculDyna, TCorpsCalculDyna{calcul, "FORMULE"}},
  };
  const std::string chemin = Ecrire("champs.vre", page, {false, true});
  TStringList rubriques, ole, dynas, calculs, calculDynas;
  ListerRubriquesEtat(chemin, rubriques, false, &ole, &dynas, &calculs, &calculDynas);
  EXPECT_EQ(rubriques, (TStringList{"SOLDE", "COMPTE", "COMPTE"}));  // the index as it stands
  EXPECT_EQ(ole, TStringList{"doc.docx"});
  EXPECT_EQ(dynas, TStringList{"DYN"});
  EXPECT_EQ(calculs, TStringList{"TOTAL=[A]+[B]"});
  EXPECT_EQ(calculDynas, TStringList{"TOTAL"});
  // Without the list of merge calculations they go with the merge fields.
  TStringList seules;
  ListerRubriquesEtat(chemin, seules, false);
  EXPECT_EQ(seules, (TStringList{"SOLDE", "COMPTE", "COMPTE", "TOTAL"}));
  // Forced: from the layout, prefixed by top and left, sorted by position.
  TStringList forcees, oleForcees;
  ListerRubriquesEtat(chemin, forcees, true, &oleForcees);
  // The prefix is the top then the left, five digits each: top 20 and left 30 give "00020" and
  // "00030" before COMPTE. The zero padding makes the text order equal to the position order.
  // Equal codes at different places stay separate.
  EXPECT_EQ(forcees, (TStringList{"0002000030COMPTE", "0005000030COMPTE", "0012000040SOLDE", "0030000000TOTAL"}));
  EXPECT_EQ(oleForcees, TStringList{"doc.docx"});
  // Without index, from the layout: each code once, sorted.
  fs::remove(CheminIndexVRE(chemin));
  TStringList sansIndex;
  ListerRubriquesEtat(chemin, sansIndex, false);
  EXPECT_EQ(sansIndex, (TStringList{"COMPTE", "SOLDE", "TOTAL"}));
}

TEST_F(Chargeur, EnregistrerUneFeuilleDansLOrdre) {
  // A sheet: a page header band and a break band, in sheet positions.
  TListeBandes bandes;
  auto* haut = new TCBande;
  haut->SetTypeBande(tbHautDePage);
  bandes.Ajoute(haut, true);
  auto* rupture = new TCRupture;
  bandes.Ajoute(rupture, true);
  TListeComposants composants;
  auto* label = new TCLabel;
  label->SetBounds({20, 20, 120, 50});
  auto* calcul = new TCCalcul;
  calcul->SetBounds({200, 30, 260, 40});
  calcul->SetCode("TOTAL");
  auto* chart = new TCChart;
  chart->SetBounds({300, 25, 500, 120});
  auto* rubrique = new TCRubrique;
  rubrique->SetBounds({20, 160, 120, 180});
  rubrique->NiveauTab = ntModif;
  for (TCComposant* c : std::initializer_list<TCComposant*>{chart, calcul, label, rubrique}) composants.Ajoute(c);
  // Shares the components out among the bands. It has to run before the save, which receives only
  // the bands and finds the components through them.
  bandes.TrouverComposantsEnfants(composants);
  const std::string chemin = (dossier / "feuille.vre").string();
  EnregistrerFeuilleVRE(chemin, TEnregHeader::Nouveau(), bandes, {});
  const TDocumentVRE d = LireFichierVRE(chemin);
  std::vector<int> types;
  for (const TEnregVRE& e : d.Enregistrements) types.push_back(e.Type);
  // The components were added as chart, calculation, label, merge field. Labels and merge fields
  // are written after their band, but calculations and then charts come after all the bands, even
  // though these two start level with the label.
  EXPECT_EQ(types, (std::vector<int>{teBande, teLabel, teRupture, teRubrique, teCalcul, teChart}));
  // Stored in page coordinates; the merge field of the break band at tab level 0.
  EXPECT_EQ(d.Enregistrements[1].Rect(), (TRectVRE{0, 0, 100, 30}));
  EXPECT_EQ(d.Enregistrements[3].Champ()->NiveauTab, ntDispo);
  composants.DetruireComposants();
  for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
}

TEST(ComposantsAbimes, ImprimesSansPlantage) {
  // Every component kind from a sample whose bytes are flipped one by one, read then printed on a recorder.
  test::EnregistreurCanevas prevu;
  // The global holds a bare pointer to a local object, so it is set back to null before the
  // recorder goes out of scope.
  TImprimantesGlobales::PrinterPrevu = &prevu;
  std::vector<TEnregVRE> e = {
      {teBande, BandeA({0, 0, 748, 100}, 2)},
      {teLabel, LabelA({10, 10, 110, 30}, "Texte assez long pour être coupé", esAucun)},
      {teXLabel, TCorpsXLabel{LabelA({10, 40, 110, 60}, "Tourné", esAucun), 45, 0}},
      {teShape, TBlocForme{{10, 60, 100, 90}, 0, 2, 0, cstPoints, 0, 0}},
      {teRubrique, TCorpsRubrique{ChampA({10, 70, 60, 80}, "X"), 0}},
      {teCalcul, TCorpsCalcul{ChampA({10, 80, 60, 90}, "C"), tcSomme, "[X]+1"}},
      {teChart, TCorpsChart{{200, 10, 400, 90}, 0, 0, clWhite, "G", 0, true, "\xC3\xBFS;0;V;0;X \"x\""}},
  };
  const std::vector<uint8_t> echantillon = EcrireDocumentVRE(TEnregHeader::Nouveau(), e);
  size_t imprimes = 0;
  // Starts past the signature and the header so that the damage falls in the records, and tries
  // one byte in three. Each pass works on a fresh copy, so only one byte is wrong at a time.
  for (size_t p = TailleSignatureVRE + TailleEnteteVRE; p < echantillon.size(); p += 3) {
    std::vector<uint8_t> o = echantillon;
    o[p] ^= 0xFF;
    try {
      const TDocumentVRE d = LireDocumentVRE(o, "x");
      for (const TEnregVRE& r : d.Enregistrements) {
        std::unique_ptr<TCComposant> c(CreerComposantVRE(r.Type));
        c->Coller(r.Corps);
        TRectVRE rect;
        prevu.canevas.Appels.clear();
        // A refused print stops only that component and the next ones are still tried, while a
        // record that cannot be read or pasted ends the pass through the outer handler. Only the
        // library's own exceptions are accepted.
        try {
          c->Imprime(diPrevu, rect);
          ++imprimes;
        } catch (const Exception&) {
        }
      }
    } catch (const Exception&) {
    }
  }
  // Guards against an empty test: if every damaged sample were refused on reading, nothing would
  // have been printed.
  EXPECT_GT(imprimes, 0u);
  TImprimantesGlobales::PrinterPrevu = nullptr;
}

// A workbook of the layout or the workbook printed itself is pictured under the engine's recalculation rule:
// the components belong to the engine before they load their documents.
TEST_F(Chargeur, LesClasseursSuiventLeRecalculDuMoteur) {
  // Stands in for the engine and counts the recalculation requests it receives.
  struct Moteur : IDocumentVRE {
    int recalculs = 0;
    IImprimantePDF* ImprimantePDF() const override { return nullptr; }
    int32_t HauteurPage() const override { return 1078; }
    void ForcerRecalculClasseur() override { ++recalculs; }
  } moteur;
  const auto ancienDocument = TRessourcesComposants::ChargerDocument;
  // Answers success with a size of 100 by 50, so no real workbook has to be opened. The previous
  // function is kept aside and put back at the end.
  TRessourcesComposants::ChargerDocument = [](const std::string&, bool, int32_t& l, int32_t& h) {
    l = 100;
    h = 50;
    return true;
  };
  const std::string classeur = (dossier / "tableau.xlsx").string();
  std::ofstream(classeur) << "x";
  const std::string etat = Ecrire("liaison.vre", {{teBande, BandeA({0, 0, 748, 1078}, 0)},
                                                  {teOle, TCorpsOle{{10, 10, 110, 60}, classeur}}});
  for (const std::string& source : {etat, classeur}) {
    Chargement c;
    TChargerVRE chargeur;
    chargeur.Fichier = source;
    // The fields are filled one by one because this engine is only an IDocumentVRE; the lists
    // therefore come from the test, not from the engine.
    chargeur.ImpressionVRE = &moteur;
    chargeur.Bandes = &c.bandes;
    chargeur.Composants = &c.composants;
    moteur.recalculs = 0;
    chargeur.Charger();
    // One workbook, one request. A component that loaded its document before it knew its engine
    // would have nobody to ask, and the count would stay at 0.
    EXPECT_EQ(moteur.recalculs, 1) << source;
    ASSERT_EQ(c.composants.NbComposants(), 1);
    EXPECT_EQ(c.composants.LComposant(1)->Caption, "") << source;
  }
  TRessourcesComposants::ChargerDocument = ancienDocument;
}
