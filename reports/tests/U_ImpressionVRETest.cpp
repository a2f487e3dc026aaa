#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "foundation/log/U_KELLog.h"
#include "reports/U_FeuilleProgression.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/tests/U_ImpressionVREOutils.h"

namespace kel {
namespace {

using test::BandeTest;
using test::Trace;

constexpr TColor clGrisTest = 0xC0C0C0;

std::vector<std::vector<std::string>> Lignes(int n, const std::string& prefixe = "R") {
  std::vector<std::vector<std::string>> l;
  for (int i = 1; i <= n; ++i) l.push_back({prefixe + std::to_string(i)});
  return l;
}

std::vector<std::string> Attendu(std::initializer_list<std::string> l) { return l; }

// Only the texts and page breaks, the filled rectangles left out.
std::vector<std::string> Textes(const std::vector<std::string>& t) {
  std::vector<std::string> r;
  for (const std::string& s : t)
    if (s.empty() || s[0] != '#') r.push_back(s);
  return r;
}

class Pagination : public test::ImprimantesTest {
protected:
  TRepertoireTemporaire Repertoire;
  TMemTable Donnees;
  TImpressionVRE Etat;

  void Charger(const std::vector<BandeTest>& Plan, const std::vector<std::vector<std::string>>& Rangs,
               const std::vector<std::unique_ptr<TCComposant>>* Autres = nullptr) {
    Etat.SetFichierSource(test::EcrireEtat(Repertoire.Chemin() + "/etat.vre", Plan, taNormal, "", Autres));
    Etat.Charger();
    test::RemplirDonnees(Donnees, Rangs);
    Etat.SetDonnees(&Donnees);
    Etat.InitialiserSourceDeDonnees();
  }
  std::vector<std::string> Imprimer(TDestinationImpression D = diPrevu) {
    Etat.DestImp = D;
    Etat.Imprimer(nullptr, "");
    return D == diPDF ? Trace(pdf.c, 23) : Trace(prevu.c);
  }
  static std::vector<BandeTest> Simple(TColor Detail = clWhite) {
    return {{tbHautDePage, 78, "E"}, {tbDetail, 100, "D", Detail}, {tbBasDePage, 100, "P"}};
  }
  static std::vector<BandeTest> AvecRupture(bool Lecture, bool NouvellePage, const std::string& Champ = "GROUPE") {
    return {{tbHautDePage, 50, "E"},
            {tbDebutRupture, 50, "G", clWhite, Champ, Lecture, NouvellePage},
            {tbDetail, 100, "D"},
            {tbFinRupture, 50, "F"},
            {tbBasDePage, 100, "P"}};
  }
};

TEST_F(Pagination, BandeQuiRemplitJusteLaPlaceNeCoupePas) {
  Charger(Simple(), Lignes(10));
  Etat.NbPages = 7;
  // The ninth row ends exactly on the footer (878 + 100 + 100 = 1078): it stays on the first page.
  EXPECT_EQ(Imprimer(), Attendu({"E@0", "R1@78", "R2@178", "R3@278", "R4@378", "R5@478", "R6@578", "R7@678", "R8@778",
                                 "R9@878", "P@978", "|", "E@0", "R10@78", "P@978"}));
  EXPECT_EQ(Etat.NbPagesReel(), 2);
  EXPECT_EQ(Etat.NbPages, 2);
  EXPECT_TRUE(Etat.Termine());
  // Each print starts again from the first record and page 1; the caller's page count stays when asked.
  prevu.c.Appels.clear();
  Etat.GestionAutoPagination = false;
  Etat.NbPages = 7;
  EXPECT_EQ(Imprimer().size(), 15u);
  EXPECT_EQ(Etat.NbPagesReel(), 2);
  EXPECT_EQ(Etat.NbPages, 7);
}

TEST_F(Pagination, PageRemplieJusteAvecDetailDeCouleur) {
  Charger(Simple(clGrisTest), Lignes(10));
  // On PDF a grey row adds no unit: nine rows fill the first page to the footer, so its filler is 0 high.
  const std::vector<std::string> t = Imprimer(diPDF);
  EXPECT_EQ(Textes(t), Attendu({"E@0", "R1@78", "R2@178", "R3@278", "R4@378", "R5@478", "R6@578", "R7@678", "R8@778",
                                "R9@878", "P@978", "|", "E@0", "R10@78", "P@978"}));
  EXPECT_NE(std::find(t.begin(), t.end(), "#978-978"), t.end()) << ::testing::PrintToString(t);
  EXPECT_EQ(Etat.NbPagesReel(), 2);
}

TEST_F(Pagination, SourceVideSansRupture) {
  Charger(Simple(clGrisTest), {});
  // No header, no detail: the filler from the top of the page, then the footer.
  const std::vector<std::string> t = Imprimer();
  EXPECT_EQ(Textes(t), Attendu({"P@978"}));
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front().substr(0, 3), "#0-");
  EXPECT_EQ(Etat.NbPagesReel(), 1);
}

TEST_F(Pagination, SourceVideAvecRuptures) {
  Charger(AvecRupture(false, false), {});
  EXPECT_EQ(Imprimer(), Attendu({"E@0", "G@50", "F@100", "P@978"}));
}

TEST_F(Pagination, EspacementDesBandesDeCouleur) {
  Charger(Simple(clGrisTest), Lignes(3));
  // On preview a coloured band adds one unit after itself and after the header printed for it.
  EXPECT_EQ(Textes(Imprimer(diPrevu)), Attendu({"E@0", "R1@79", "R2@180", "R3@281", "P@978"}));
  EXPECT_EQ(Textes(Imprimer(diPDF)), Attendu({"E@0", "R1@78", "R2@178", "R3@278", "P@978"}));
  // The filler carries the detail band's colour down to the footer.
  const std::vector<std::string> t = Trace(pdf.c, 23);
  EXPECT_NE(std::find(t.begin(), t.end(), "#378-978"), t.end()) << ::testing::PrintToString(t);
  // Without a white detail nothing is added.
  Etat.Bandes().LComposant(Etat.DetailBande())->SetColor(clWhite);
  prevu.c.Appels.clear();
  EXPECT_EQ(Textes(Imprimer(diPrevu)), Attendu({"E@0", "R1@78", "R2@178", "R3@278", "P@978"}));
}

TEST_F(Pagination, RupturesAvecLectureEtNouvellePage) {
  Charger(AvecRupture(true, true), {{"A1", "A"}, {"A2", "A"}, {"B1", "B"}});
  // The start band shows the first record of its group, which is not printed again as a detail; group B
  // opens a new page.
  EXPECT_EQ(Imprimer(), Attendu({"E@0", "A1@50", "A2@100", "F@200", "P@978", "|", "E@0", "B1@50", "F@100", "P@978"}));
  EXPECT_EQ(Etat.NbPagesReel(), 2);
}

TEST_F(Pagination, RupturesImbriquees) {
  Charger({{tbHautDePage, 50, "E"},
           {tbDebutRupture, 20, "G", clWhite, "GROUPE"},
           {tbDebutRupture, 20, "S", clWhite, "SOUS"},
           {tbDetail, 30, "D"},
           {tbFinRupture, 20, "FS"},
           {tbFinRupture, 20, "FG"},
           {tbBasDePage, 100, "P"}},
          {{"1", "A", "x"}, {"2", "A", "x"}, {"3", "A", "y"}, {"4", "B", "y"}});
  ASSERT_EQ(Etat.ListeRuptures().NbComposants(), 4);
  EXPECT_EQ(Etat.ListeRuptures().LComposant(1)->Nom, "G");
  EXPECT_EQ(Etat.ListeRuptures().LComposant(2)->Nom, "FG");
  EXPECT_EQ(Textes(Imprimer()), Attendu({"E@0", "G@50", "S@70", "1@90", "2@120", "FS@150", "S@170", "3@190", "FS@220",
                                         "FG@240", "G@260", "S@280", "4@300", "FS@330", "FG@350", "P@978"}));
}

TEST_F(Pagination, BandeMasqueeSauteeUneFois) {
  Charger(Simple(), Lignes(3));
  Etat.SurImprimerBande = [&](TCBande& b) {
    if (b.TypeBande() == tbDetail && Donnees.FieldByName("CODE").AsString() == "R2") b.Masquer = true;
  };
  // Skipped once, not moved on; its record is still consumed.
  EXPECT_EQ(Imprimer(), Attendu({"E@0", "R1@78", "R3@178", "P@978"}));
  EXPECT_FALSE(Etat.Bandes().LComposant(Etat.DetailBande())->Masquer);
}

TEST_F(Pagination, TamponsSurChaquePage) {
  Charger(Simple(), Lignes(10));
  // Stamps are attached by the program, not read from the layout.
  auto* tampon = new TCTampon;
  tampon->Caption = "COPIE";
  tampon->SetBounds({380, 5, 480, 25});
  Etat.AffilierTampon(tampon, false);
  ASSERT_EQ(tampon->GetBandeMere(), Etat.Bandes().LComposant(1));
  std::vector<std::string> marques;
  for (const std::string& s : Imprimer())
    if (s == "|" || s.rfind("COPIE", 0) == 0) marques.push_back(s.substr(0, 5));
  EXPECT_EQ(marques, Attendu({"COPIE", "|", "COPIE"}));
}

// A rich text of N lines of 20 units each, drawn line by line.
class RenduLignes : public IRenduTexteRiche {
public:
  explicit RenduLignes(int n) : FN(n) {}
  void Vider() override {}
  void ChargerRTF(const std::string&) override {}
  void AppliquerPolice(const TPoliceCanevas&) override {}
  std::string Texte() const override { return {}; }
  void RemplacerCodes(const std::function<std::string(const std::string&)>&) override {}
  void SupprimerBlancsFinaux() override {}
  void DefinirPage(int32_t, int32_t, int32_t) override {}
  int NbPages() override { return 1; }
  void DessinerPage(ICanevas&, int, const TRectVRE&) override {}
  int DessinerLignes(ICanevas& c, int Debut, const TRectVRE& R) override {
    const int tiennent = (R.Bottom - R.Top) / 20;
    int i = Debut;
    for (; i < FN && i < Debut + tiennent; ++i) c.TexteSortie(R.Left, R.Top + 20 * (i - Debut), "L" + std::to_string(i));
    return i >= FN ? 0 : i;
  }

private:
  int FN;
};

// A rich text that shows, on one line, the text it was given.
class RenduCharge : public IRenduTexteRiche {
public:
  void Vider() override { FTexte.clear(); }
  void ChargerRTF(const std::string& Rtf) override { FTexte = Rtf; }
  void AppliquerPolice(const TPoliceCanevas&) override {}
  std::string Texte() const override { return FTexte; }
  void RemplacerCodes(const std::function<std::string(const std::string&)>&) override {}
  void SupprimerBlancsFinaux() override {}
  void DefinirPage(int32_t, int32_t, int32_t) override {}
  int NbPages() override { return FTexte.empty() ? 0 : 1; }
  void DessinerPage(ICanevas&, int, const TRectVRE&) override {}
  int DessinerLignes(ICanevas& c, int, const TRectVRE& R) override {
    if (!FTexte.empty()) c.TexteSortie(R.Left, R.Top, FTexte);
    return 0;
  }

private:
  std::string FTexte;
};

// A comment block of a band shows the rich-text file its layout names, with no comment file in the header;
// the file is read again at each printing of its band.
TEST_F(Pagination, BlocCommentaireDeLaMiseEnPageLuAChaqueBande) {
  DefinirFabriqueTexteRiche([] { return std::make_unique<RenduCharge>(); });
  struct TRestaurer {
    ~TRestaurer() { DefinirFabriqueTexteRiche(nullptr); }
  } restaurer;
  std::ofstream(Repertoire.Chemin() + "/bloc.rtf") << "Avis";
  std::vector<std::unique_ptr<TCComposant>> autres;
  auto bloc = std::make_unique<TCCommentaire>();
  bloc->Chemin = Repertoire.Chemin();
  bloc->Fichier = "bloc.rtf";
  bloc->SetContour(0);
  bloc->SetBounds({300, 20, 700, 80});
  autres.push_back(std::move(bloc));
  Charger(Simple(), Lignes(10), &autres);
  std::vector<std::string> avis;
  for (const std::string& t : Textes(Imprimer()))
    if (t.rfind("Avis", 0) == 0) avis.push_back(t);
  EXPECT_EQ(avis, Attendu({"Avis@12", "Avis@12"})) << "in the header of each page";
  std::ofstream(Repertoire.Chemin() + "/bloc.rtf") << "Nouvel avis";
  prevu.c.Appels.clear();
  const std::vector<std::string> t = Textes(Imprimer());
  EXPECT_NE(std::find(t.begin(), t.end(), "Nouvel avis@12"), t.end()) << ::testing::PrintToString(t);
}

TEST_F(Pagination, ZoneCommentaireCoupeQuandMoinsDUnHuitieme) {
  DefinirFabriqueTexteRiche([] { return std::make_unique<RenduLignes>(25); });
  struct TRestaurer {
    ~TRestaurer() { DefinirFabriqueTexteRiche(nullptr); }
  } restaurer;
  struct Cas {
    int Lignes;
    std::vector<std::string> Debut;  // the first texts after the last row
  };
  // 7 rows leave 200 units (at least an eighth of 1078): the zone starts on the page. 8 rows leave 100: the
  // zone opens a new page at once.
  for (const Cas& cas : {Cas{7, {"L0@790", "L1@810"}}, Cas{8, {"P@978", "|", "E@0", "L0@90"}}}) {
    SCOPED_TRACE(cas.Lignes);
    prevu.c.Appels.clear();
    Donnees.Close();
    Donnees.FieldDefs().Clear();
    Charger(Simple(), Lignes(cas.Lignes));
    Etat.ModifierCheminCommentaire(Repertoire.Chemin());
    Etat.ModifierFichierCommentaire("zone.rtf");
    const std::vector<std::string> t = Textes(Imprimer());
    const std::string dernier = "R" + std::to_string(cas.Lignes) + "@" + std::to_string(78 + 100 * (cas.Lignes - 1));
    auto it = std::find(t.begin(), t.end(), dernier);
    ASSERT_NE(it, t.end()) << ::testing::PrintToString(t);
    EXPECT_EQ(std::vector<std::string>(it + 1, it + 1 + static_cast<long>(cas.Debut.size())), cas.Debut);
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& s) { return s[0] == 'L'; }), 25);
    EXPECT_EQ(Etat.NbPagesReel(), 2);
  }
}

TEST_F(Pagination, EchecAbandonneLeTravailEtLibereLeVerrou) {
  Charger(AvecRupture(false, false, "ABSENT"), Lignes(2));
  // The report file of the test, closed again at the end (the channel belongs to the process).
  ASSERT_TRUE(KELLog::CreerFichierLog(Repertoire.Chemin(), "etat.rpt", false));
  struct TFermerRapport {
    ~TFermerRapport() { KELLog::Finaliser(); }
  } fermer;
  try {
    Imprimer();
    FAIL();
  } catch (const EMoteurImpression& e) {
    EXPECT_EQ(e.CodeErreur(), ceGenerationImpossible);
    EXPECT_NE(std::string(e.what()).find("ABSENT"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(Etat.Termine());
  EXPECT_FALSE(prevu.EnCours());
  EXPECT_EQ(prevu.c.Appels.back(), "=annuler");
  {
    std::ifstream f(Repertoire.Chemin() + "/etat.rpt", std::ios::binary);
    const std::string rapport((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The report file is in the ANSI code page: "é" is one byte.
    EXPECT_NE(rapport.find("G\xE9n\xE9ration de l'\xE9tat \"" + Etat.FichierSource() + "\" (mode : 4)"), std::string::npos)
        << rapport;
    EXPECT_NE(rapport.find("G\xE9n\xE9ration de l'\xE9tat impossible (" + Etat.FichierSource() + ") ! (\""), std::string::npos)
        << rapport;
  }
  // The next print, from another thread, is neither blocked by the lock nor by the job left open.
  TImpressionVRE autre;
  TMemTable donnees;
  autre.SetFichierSource(test::EcrireEtat(Repertoire.Chemin() + "/autre.vre", Simple()));
  autre.Charger();
  test::RemplirDonnees(donnees, Lignes(1));
  autre.SetDonnees(&donnees);
  autre.InitialiserSourceDeDonnees();
  autre.DestImp = diPrevu;
  auto resultat = std::async(std::launch::async, [&] { autre.Imprimer(nullptr, ""); });
  ASSERT_EQ(resultat.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  resultat.get();
  EXPECT_EQ(autre.NbPagesReel(), 1);
  EXPECT_EQ(prevu.c.Appels.back(), "=fin");
}

TEST_F(Pagination, FondDePageUnePageParEnregistrement) {
  // A page-background document: one band, the whole page, a label and a data field.
  Etat.SetFichierSource(test::EcrireEtat(Repertoire.Chemin() + "/fdp.vre", {{tbFDP, 1078, "Formulaire"}}, taNormal));
  int chargements = 0;
  Etat.SurApresChargement = [&](TImpressionVRE&) { ++chargements; };
  Etat.Charger();
  ASSERT_TRUE(Etat.FDP());
  // A background stamp goes under the band's labels; one outside every band is not attached.
  auto* fond = new TCTampon;
  fond->Caption = "FOND";
  fond->SetBounds({300, 500, 400, 520});
  Etat.AffilierTampon(fond, true);
  auto* dehors = new TCTampon;
  dehors->SetBounds({300, 2000, 400, 2020});
  Etat.AffilierTampon(dehors, true);
  EXPECT_EQ(Etat.Composants().RechercherComposant(dehors), -1);
  delete dehors;
  test::RemplirDonnees(Donnees, Lignes(3));
  Etat.SetDonnees(&Donnees);
  Etat.InitialiserSourceDeDonnees();
  Etat.DestImp = diPrevu;
  Etat.Executer();
  // Loaded once: a second run prints again without reloading.
  Etat.Executer();
  EXPECT_EQ(chargements, 1);
  std::vector<std::string> t = Trace(prevu.c);
  t.resize(t.size() / 2);
  EXPECT_EQ(t, Attendu({"FOND@500", "Formulaire@0", "|", "FOND@500", "Formulaire@0", "|", "FOND@500", "Formulaire@0"}));
  EXPECT_EQ(Etat.NbPagesReel(), 3);
}

// Merge fields and computed cells band by band, each cell's computed value as its handler sees it (as the
// previews' "REPORT=" handlers store it). Rows CODE 5 then 7; every cell reads "[CODE]*2" from its own band.
struct EnfantTest {
  bool Calcul;
  std::string Code;
};
std::vector<std::string> CellulesCalculees(const std::string& Fichier, TTypeAcces Acces,
                                           const std::vector<std::pair<TTypeBande, std::vector<EnfantTest>>>& Plan) {
  TListeBandes bandes;
  std::vector<std::unique_ptr<TCComposant>> enfants;
  int32_t haut = 20;
  for (const auto& [type, liste] : Plan) {
    auto* b = new TCBande;
    b->SetTypeBande(type);
    b->SetBounds({20, haut, 768, haut + 100});
    bandes.Ajoute(b, true);
    int32_t y = haut + 10;
    for (const EnfantTest& e : liste) {
      std::unique_ptr<TCComposant> c;
      if (e.Calcul) {
        auto calcul = std::make_unique<TCCalcul>();
        calcul->SetCode(e.Code);
        calcul->SetRegle("[CODE]*2");
        c = std::move(calcul);
      } else {
        auto rubrique = std::make_unique<TCRubrique>();
        rubrique->SetCode(e.Code);
        c = std::move(rubrique);
      }
      c->SetBounds({40, y, 200, y + 10});
      y += 12;
      b->ComposantsEnfants().Ajoute(c.get());
      enfants.push_back(std::move(c));
    }
    haut += 100;
  }
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(Acces);
  EnregistrerFeuilleVRE(Fichier, h, bandes, {});
  for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();

  TImpressionVRE etat;
  etat.SetFichierSource(Fichier);
  etat.Charger();
  std::vector<std::string> vus;
  for (int i = 1; i <= etat.Composants().NbComposants(); ++i)
    if (auto* calcul = dynamic_cast<TCCalcul*>(etat.Composants().LComposant(i)))
      calcul->SurCalculer = [&vus](TCChampDynamique& C) { vus.push_back(C.Code() + "=" + C.EnChaine()); };
  TMemTable donnees;
  test::RemplirDonnees(donnees, {{"5"}, {"7"}});
  etat.SetDonnees(&donnees);
  etat.InitialiserSourceDeDonnees();
  etat.DestImp = diPrevu;
  etat.Imprimer(nullptr, "");
  return vus;
}

TEST_F(Pagination, CellulesCalculeesApresLaFusionDeLeurBande) {
  const EnfantTest rubrique{false, "CODE"};
  // A page-background band, one page per row: its fields merged before its cells compute.
  EXPECT_EQ(CellulesCalculees(Repertoire.Chemin() + "/fdp.vre", taNormal, {{tbFDP, {rubrique, {true, "REPORT=T"}}}}),
            Attendu({"REPORT=T=10", "REPORT=T=14"}));
  // A cell placed before the field it reads: the file keeps every computed cell after the other fields.
  EXPECT_EQ(CellulesCalculees(Repertoire.Chemin() + "/fdp2.vre", taNormal, {{tbFDP, {{true, "REPORT=T"}, rubrique}}}),
            Attendu({"REPORT=T=10", "REPORT=T=14"}));
  // A band document: the detail band merges each row before its cell computes; the page header and the footer
  // print without merge, so their cells read fields never filled (0), on every page.
  EXPECT_EQ(CellulesCalculees(Repertoire.Chemin() + "/bandes.vre", taNormal,
                              {{tbHautDePage, {rubrique, {true, "REPORT=E"}}},
                               {tbDetail, {rubrique, {true, "REPORT=D"}}},
                               {tbBasDePage, {rubrique, {true, "REPORT=P"}}}}),
            Attendu({"REPORT=E=0", "REPORT=D=10", "REPORT=D=14", "REPORT=P=0"}));
  // A band document of a single page-header band and no detail: the band prints once, as the footer, unmerged.
  EXPECT_EQ(CellulesCalculees(Repertoire.Chemin() + "/entete.vre", taEnreg, {{tbHautDePage, {rubrique, {true, "REPORT=E"}}}}),
            Attendu({"REPORT=E=0"}));
}

TEST(ImpressionVRE, CodesDeFusion) {
  EXPECT_EQ(ExtraireCodeFusion("CPT_LIB;401000", false), "CPT_LIB");
  EXPECT_EQ(ExtraireCodeFusion("CPT_LIB;401000", true), "401000");
  EXPECT_EQ(ExtraireCodeFusion("CPT_LIB", false), "CPT_LIB");
  EXPECT_EQ(ExtraireCodeFusion("CPT_LIB", true), "");
  EXPECT_EQ(AssemblerCodeFusion("CPT_LIB", ""), "CPT_LIB");
  EXPECT_EQ(AssemblerCodeFusion("CPT_LIB", "401"), "CPT_LIB;401");
}

TEST_F(Pagination, ErreursDuMoteur) {
  Charger(Simple(), Lignes(1));
  struct Cas {
    TDestinationImpression Destination;
    std::string Source;
    TCodeErreur Code;
  };
  // A band document cannot go to a filling window; a ".cmt" document is not printable by itself.
  Etat.FichierDestination = Repertoire.Chemin() + "/pages";
  for (const Cas& cas : {Cas{diFenModif, "", ceAutreErreur}, Cas{diPrevu, "note.cmt", ceAutreErreur}}) {
    if (!cas.Source.empty()) Etat.SetFichierSource(cas.Source);
    Etat.DestImp = cas.Destination;
    try {
      Etat.Imprimer(nullptr, "");
      FAIL() << cas.Source;
    } catch (const EMoteurImpression& e) {
      EXPECT_EQ(e.CodeErreur(), cas.Code);
    }
  }
  // No data source.
  TImpressionVRE sans;
  sans.SetFichierSource(test::EcrireEtat(Repertoire.Chemin() + "/sans.vre", Simple()));
  sans.Charger();
  sans.DestImp = diPrevu;
  try {
    sans.Imprimer(nullptr, "");
    FAIL();
  } catch (const EMoteurImpression& e) {
    EXPECT_EQ(e.CodeErreur(), ceErreurBDD);
  }
}

TEST_F(Pagination, ConstruireLesRuptures) {
  // A start band without its end band.
  Etat.SetFichierSource(test::EcrireEtat(Repertoire.Chemin() + "/rupt.vre",
                                         {{tbHautDePage, 50, "E"}, {tbDebutRupture, 50, "G", clWhite, "GROUPE"},
                                          {tbDetail, 50, "D"}, {tbBasDePage, 50, "P"}}));
  try {
    Etat.Charger();
    FAIL();
  } catch (const EMoteurImpression& e) {
    EXPECT_EQ(e.CodeErreur(), ceMauvaisFormat);
  }
  // Loaded again from the start.
  Etat.SetFichierSource(test::EcrireEtat(Repertoire.Chemin() + "/bon.vre", Simple()));
  Etat.Charger();
  EXPECT_EQ(Etat.Bandes().NbComposants(), 3);
  EXPECT_EQ(Etat.DetailBande(), 2);
  EXPECT_FALSE(Etat.FDP());
}

TEST(ImpressionVRE, ProprietesSansDocument) {
  TImpressionVRE e;
  EXPECT_TRUE(e.FDP());
  EXPECT_FALSE(e.MultiThread);
  EXPECT_EQ(e.DestImp, diPDF);
  EXPECT_EQ(e.HauteurPageOrg(), 1078);
  EXPECT_EQ(e.LargeurPageOrg(), 748);
  e.Header().DefinirOrientation(poLandscape);
  EXPECT_EQ(e.HauteurPageOrg(), 748);
  EXPECT_EQ(e.LargeurPageOrg(), 1078);
  int proprietaire = 0;
  TImpressionVRE t(&proprietaire);
  EXPECT_TRUE(t.MultiThread);
  // The first source given is kept as the origin.
  e.SetFichierSource("a.xlsx");
  e.SetFichierSource("a.pdf");
  EXPECT_EQ(e.FichierSourceOrigine(), "a.xlsx");
  EXPECT_EQ(e.FormatEtat(), fePDF);
}

TEST(ImpressionVRE, FormatDesChampsVivants) {
  struct Cas {
    TKELTypeChamp Origine, Cts, SansCts;
  };
  for (const Cas& c : {Cas{ktcMonnetaireSansZeroEtCts, ktcMonnetaireSansZero, ktcMonnetaireSansZeroEtCts},
                       Cas{ktcMonnetaireSansCts, ktcMonnetaire, ktcMonnetaireSansCts},
                       Cas{ktcMonnetaireSansZeroEtCtsCpt, ktcMonnetaireSansZeroCpt, ktcMonnetaireSansZeroEtCtsCpt},
                       Cas{ktcMonnetaireSansCtsCpt, ktcMonnetaireCpt, ktcMonnetaireSansCtsCpt},
                       Cas{ktcMonnetaire, ktcMonnetaire, ktcMonnetaireSansCts},
                       Cas{ktcAlphaNum, ktcAlphaNum, ktcAlphaNum}}) {
    EXPECT_EQ(TypeChampVivant(c.Origine, tcvOrigine), c.Origine);
    EXPECT_EQ(TypeChampVivant(c.Origine, tcvCts), c.Cts) << c.Origine;
    EXPECT_EQ(TypeChampVivant(c.Origine, tcvSansCts), c.SansCts) << c.Origine;
  }
}

TEST(ImpressionVRE, RequetePortee) {
  EXPECT_EQ(TexteRequetePortee("ETAT", {}, "", false), "SELECT * FROM [ETAT]");
  EXPECT_EQ(TexteRequetePortee("ETAT", {"G", "S"}, "A;B", false),
            "SELECT * FROM [ETAT] WHERE [G] = \"A\" AND [S] = \"B\" ORDER BY [G], [S]");
  // One value per level at most; the index table keeps its own order.
  EXPECT_EQ(TexteRequetePortee("T", {"G"}, "A;B;", true),
            "SELECT * FROM [T] WHERE [G] = \"A\" AND [VRE_TYPE] <> \"S\" ORDER BY [VRE_NUM]");
}

// ---- Report editions ----

class PageTest : public IPageEnregistree {
public:
  explicit PageTest(std::string t) : FTexte(std::move(t)) {}
  void Dessiner(ICanevas& c, const TRectVRE& R) const override {
    c.TexteSortie(R.Left, R.Top, FTexte + " " + std::to_string(R.Right) + "x" + std::to_string(R.Bottom));
  }

private:
  std::string FTexte;
};

class TIQREditionTest : public TIntegrationQR {
public:
  using TIntegrationQR::TIntegrationQR;
  static inline int Executions = 0;
  int Pages = 2;
  std::string ClassName() const override { return "TIQREditionTest"; }
  void Preparer() override {}
  void Executer() override { ++Executions; }
  int NbPagesEdition() const override { return Pages; }
  std::shared_ptr<const IPageEnregistree> PageEdition(int n) const override {
    return std::make_shared<PageTest>(Param() + " page " + std::to_string(n));
  }
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  std::string TitreEdition() const override { return "Balance"; }
};

class Editions : public test::ImprimantesTest {
protected:
  void TearDown() override {
    ListeIntegrationQR().Vider();
    test::ImprimantesTest::TearDown();
  }
};

TEST_F(Editions, EditionDeLaListe) {
  auto* iqr = new TIQREditionTest("Editions\\Balance", true);
  EXPECT_EQ(ListeIntegrationQR().TrouverIQR("tiqreditiontest"), iqr);
  EXPECT_EQ(ListeIntegrationQR().LibelleIQR("TIQREDITIONTEST"), "Editions\\Balance");
  EXPECT_EQ(ListeIntegrationQR().LibelleIQR("TIQRInconnue"), "");
  TIQREditionTest::Executions = 0;
  {
    TImpressionVRE e;
    e.SetFichierSource("*TIQREditionTest|2024");
    e.DestImp = diPrevu;
    e.Executer();
    e.Executer();
    // An edition is loaded again for every run.
    EXPECT_EQ(TIQREditionTest::Executions, 2);
    EXPECT_EQ(iqr->Param(), "2024");
    EXPECT_EQ(e.Header().Orientation(), poLandscape);
    EXPECT_EQ(e.QRPageListVRE()->ReportTitle, "Balance");
    EXPECT_FALSE(e.EtatVide());
    EXPECT_EQ(e.NbPagesReel(), 2);
  }
  // Freeing the engine leaves the list's edition alone.
  EXPECT_EQ(ListeIntegrationQR().TrouverIQR("TIQREditionTest"), iqr);
  const std::vector<std::string> t = Trace(prevu.c);
  EXPECT_EQ(std::count(t.begin(), t.end(), "|"), 2);
  EXPECT_EQ(t.back(), "2024 page 2 1078x748@0");
  // An empty edition says so on the page.
  iqr->Pages = 0;
  prevu.c.Appels.clear();
  TImpressionVRE vide;
  vide.SetFichierSource("*TIQREditionTest");
  vide.DestImp = diPrevu;
  vide.Executer();
  EXPECT_TRUE(vide.EtatVide());
  EXPECT_EQ(prevu.c.Filtrer("texte"), Attendu({"texte 32,32 a0 '(Balance : Aucune information à imprimer.)'"}));
}

TEST_F(Editions, ClasseEnregistreeInconnueOuMultiThread) {
  EnregistrerClasseIntegrationQR("TIQREditionTest", [] { return std::make_unique<TIQREditionTest>("", false); });
  TImpressionVRE e;
  e.SetFichierSource("*tiqreditiontest|x");
  e.DestImp = diNeant;
  e.Executer();
  EXPECT_EQ(e.NbPagesReel(), 2);
  EXPECT_EQ(ListeIntegrationQR().Count(), 0);
  EnregistrerClasseIntegrationQR("TIQREditionTest", nullptr);

  TImpressionVRE inconnue;
  inconnue.SetFichierSource("*TIQRInconnue");
  try {
    inconnue.Charger();
    FAIL();
  } catch (const EClassNotFound& ex) {
    EXPECT_STREQ(ex.what(), "TImpressionVRE.IQR : Classe non trouvée \"TIQRInconnue\" !");
  }
  int proprietaire = 0;
  TImpressionVRE fil(&proprietaire);
  fil.SetFichierSource("*TIQREditionTest");
  try {
    fil.Charger();
    FAIL();
  } catch (const EMoteurImpression& ex) {
    EXPECT_EQ(ex.CodeErreur(), ceQRNonMultiThread);
  }
}

TEST(ListeImpressionVRE, EntreesEtMoteurs) {
  TImpressionVRE garde;
  {
    TListeImpressionVRE l;
    l.Ajouter(&garde, true, false);
    l.Ajouter(new TImpressionVRE, false, true);
    l.Ajouter(new TImpressionVRE, true, true);
    EXPECT_EQ(l.NbSelectionnes(), 2);
    l.SetImprimerEtat(0, false);
    EXPECT_EQ(l.NbSelectionnes(), 1);
    EXPECT_TRUE(l.SurSommaire(1));
    // Removing with its engine frees the engine (the sanitizer sees a leak or a double free otherwise).
    l.Supprimer(2, true);
    l.Supprimer(1, true);
    EXPECT_EQ(l.Count(), 1);
  }
  // The list is gone, its engine is not.
  garde.SetFichierSource("x.vre");
  EXPECT_EQ(garde.FichierSource(), "x.vre");
  TListeImpressionVRE l;
  l.Ajouter(new TImpressionVRE, false, false);
  l.Ajouter(new TImpressionVRE, false, false);
  l.ToutSupprimer(true);
  EXPECT_EQ(l.Count(), 0);
}

// ---- Spreadsheet, word-processor and PDF documents ----

class PDFTest : public IDocumentPDF {
public:
  std::vector<std::pair<double, double>> Pages;
  int NbPages() const override { return static_cast<int>(Pages.size()); }
  void TaillePage(int n, double& l, double& h) const override {
    l = Pages.at(static_cast<size_t>(n - 1)).first;
    h = Pages.at(static_cast<size_t>(n - 1)).second;
  }
  void DessinerPage(int n, ICanevas& c, const TRectVRE& R) const override {
    c.TexteSortie(R.Left, R.Top, "pdf " + std::to_string(n) + " " + std::to_string(R.Right) + "x" + std::to_string(R.Bottom));
  }
};

class DocumentsBureautiques : public test::ImprimantesTest {
protected:
  TRepertoireTemporaire Repertoire;
  std::vector<std::string> Ouverts;
  std::vector<std::string> Conversions;
  void SetUp() override {
    test::ImprimantesTest::SetUp();
    TServicesImpressionVRE::OuvrirPDF = [this](const std::string& f) {
      Ouverts.push_back(std::filesystem::path(f).filename().string());
      auto d = std::make_unique<PDFTest>();
      d->Pages = {{595, 842}, {842, 595}, {595, 842}};
      return std::unique_ptr<IDocumentPDF>(std::move(d));
    };
    TServicesImpressionVRE::ConvertirEnPdf = [this](const std::string& s, const std::string& c, bool recalcul) {
      Conversions.push_back(std::filesystem::path(s).filename().string() + (recalcul ? " recalcul" : ""));
      if (s.find("echec") != std::string::npos) return false;
      std::ofstream(c) << "%PDF";
      return true;
    };
  }
  void TearDown() override {
    TServicesImpressionVRE::OuvrirPDF = nullptr;
    TServicesImpressionVRE::ConvertirEnPdf = nullptr;
    test::ImprimantesTest::TearDown();
  }
  std::string Fichier(const std::string& nom) { return Repertoire.Ecrire(nom, "contenu"); }
};

TEST_F(DocumentsBureautiques, PDFPageParPageSousLesTampons) {
  TImpressionVRE e;
  e.SetFichierSource(Fichier("releve.pdf"));
  auto* tampon = new TCTampon;
  tampon->Caption = "COPIE";
  tampon->SetBounds({10, 10, 90, 30});
  e.AffilierTampon(tampon, false);
  TFeuilleProgression progression;
  // The preview shows the document's own pages: the engine draws none, it adds its stamps at each page
  // shown, and again when the page is shown again.
  e.DestImp = diPrevu;
  e.Imprimer(&progression, "Export");
  EXPECT_EQ(prevu.c.Appels, Attendu({"=debut", "=source 3", "=fin"}));
  e.DestImp = diNeant;  // what the engine does next does not move the preview's additions
  prevu.Montrer(2);
  prevu.Montrer(1);
  std::vector<std::string> t;
  for (const std::string& s : Trace(prevu.c)) t.push_back(s.substr(0, 5));
  EXPECT_EQ(t, Attendu({"pdf 2", "COPIE", "pdf 1", "COPIE"}));
  EXPECT_EQ(e.NbPagesReel(), 3);
  EXPECT_EQ(e.Header().Orientation(), poPortrait);
  EXPECT_EQ(progression.Texte(), "");  // no page rendered, no progress shown
  // On a file of pages (diEMF) the pages are played into the preview recorder, stamps on each.
  prevu.c.Appels.clear();
  e.DestImp = diEMF;
  e.Imprimer(&progression, "Export");
  EXPECT_EQ(progression.Texte(), "Export");
  t.clear();
  for (const std::string& s : Trace(prevu.c)) t.push_back(s.substr(0, 5));
  EXPECT_EQ(t, Attendu({"pdf 1", "COPIE", "|", "pdf 2", "COPIE", "|", "pdf 3", "COPIE"}));
  // Pagination draws the first page only, and still counts them all.
  e.DestImp = diNeant;
  e.Imprimer(nullptr, "");
  const std::vector<std::string> premiere = Trace(pagination.c);
  ASSERT_EQ(premiere.size(), 1u);
  EXPECT_EQ(premiere[0].substr(0, 5), "pdf 1");
  EXPECT_EQ(e.NbPagesReel(), 3);
  // Opened once for the engine.
  EXPECT_EQ(Ouverts.size(), 1u);
  // On PDF each page takes its own orientation.
  e.DestImp = diPDF;
  e.Imprimer(nullptr, "");
  EXPECT_EQ(pdf.o, poPortrait);
  EXPECT_EQ(std::count(pdf.c.Appels.begin(), pdf.c.Appels.end(), "=page"), 2);
}

TEST_F(DocumentsBureautiques, LaPrevisualisationOublieLeVisualiseurDuMoteurDetruit) {
  {
    TImpressionVRE e;
    e.SetFichierSource(Fichier("releve.pdf"));
    e.DestImp = diPrevu;
    e.Imprimer(nullptr, "");
    EXPECT_NE(prevu.source, nullptr);
  }
  EXPECT_EQ(prevu.source, nullptr);
  EXPECT_EQ(prevu.c.Appels.back(), "=oubli");
}

TEST_F(DocumentsBureautiques, ConversionsUneFois) {
  TImpressionVRE word;
  word.SetFichierSource(Fichier("lettre.docx"));
  word.DestImp = diPrevu;
  word.Imprimer(nullptr, "");
  word.Imprimer(nullptr, "");
  EXPECT_EQ(Conversions, Attendu({"lettre.docx"}));
  // A word-processor document keeps its PDF as source.
  EXPECT_EQ(std::filesystem::path(word.FichierSource()).filename(), "lettre.pdf");

  Conversions.clear();
  TImpressionVRE classeur;
  classeur.SetFichierSource(Fichier("bilan.xlsx"));
  classeur.Macro = "MajLiaison;\"\";2024";
  classeur.FichierMacro = "/opt/macros/kel.xla";
  classeur.DestImp = diPrevu;
  classeur.Imprimer(nullptr, "");
  // The copy in the temporary folder is converted with a full recalculation; the source comes back.
  EXPECT_EQ(Conversions, Attendu({"bilan.xlsx recalcul"}));
  EXPECT_EQ(std::filesystem::path(classeur.FichierSource()).filename(), "bilan.xlsx");
  EXPECT_EQ(std::filesystem::path(classeur.FichierExcelEnPdf).filename(), "bilan.pdf");
  EXPECT_EQ(classeur.NbPagesReel(), 3);
  // Each conversion has a folder of its own, which goes with its engine.
  std::string dossier;
  {
    TImpressionVRE autre;
    autre.SetFichierSource(Fichier("bilan.xlsx"));
    autre.DestImp = diNeant;
    autre.Imprimer(nullptr, "");
    dossier = std::filesystem::path(autre.FichierExcelEnPdf).parent_path().string();
    EXPECT_NE(dossier, std::filesystem::path(classeur.FichierExcelEnPdf).parent_path().string());
    EXPECT_TRUE(std::filesystem::exists(dossier));
  }
  EXPECT_FALSE(std::filesystem::exists(dossier));
}

TEST_F(DocumentsBureautiques, StylesSurLesPagesDUnClasseur) {
  TImpressionVRE e;
  e.SetFichierSource(Fichier("bilan.xlsx"));
  // The loader's work for a workbook with a style file: the sheet's place and a styled title.
  auto* ole = new TCOle;
  ole->AncreStyle = esFDP;
  ole->SetBounds({40, 60, 700, 1000});
  e.AffilierComposant(ole);
  e.ComposantsOle().Ajoute(ole);
  auto* titre = new TCDyna;
  titre->SetCode("TITRE");
  titre->TypeChamp = 0;
  titre->AncreStyle = esTitre;
  titre->SetBounds({40, 10, 400, 30});
  titre->SurEvaluer = [](TCChampDynamique& d) { d.SetEnChaine("Bilan 2024"); };
  e.AffilierComposant(titre);
  e.DestImp = diPDF;
  e.Imprimer(nullptr, "");
  // Each page into the sheet's place, the title over it.
  const std::vector<std::string> t = Trace(pdf.c);
  EXPECT_EQ(std::count(t.begin(), t.end(), "Bilan 2024@33"), 3) << ::testing::PrintToString(t);
  EXPECT_EQ(t.front(), "pdf 1 708x1018@60");  // to the page width less its left, height less its top
}

TEST_F(DocumentsBureautiques, MacrosEtEchecs) {
  // A document macro goes to the office suite with its arguments; without a suite to run it, the print
  // fails naming it.
  TImpressionVRE autre;
  autre.SetFichierSource(Fichier("bilan.xlsm"));
  autre.Macro = "ImprimerTout;1";
  autre.DestImp = diPrevu;
  try {
    autre.Imprimer(nullptr, "");
    FAIL();
  } catch (const EMoteurImpression& ex) {
    EXPECT_EQ(ex.CodeErreur(), ceGenerationImpossible);
    EXPECT_NE(std::string(ex.what()).find("Macro \"ImprimerTout\" : aucune suite bureautique"), std::string::npos) << ex.what();
  }
  EXPECT_TRUE(autre.MacrosEnAttente().empty());
  // With the suite, the macros of the document and the recalculation macro go with the copy, once each.
  std::vector<std::string> traites;
  TServicesImpressionVRE::TraiterClasseur = [&](const std::string& s, const std::vector<TAppelMacro>& m, bool enregistrer,
                                                const std::string& c) {
    std::string t = std::filesystem::path(s).filename().string() + (enregistrer ? " enregistré" : "");
    for (const TAppelMacro& a : m) t += " " + a.Nom + "(" + std::to_string(a.Arguments.size()) + ")";
    traites.push_back(t);
    std::ofstream(c) << "%PDF";
    return true;
  };
  autre.Macro = "Calcul;\"\";2023";
  autre.MacroForcerCalculExcel = "Totaux";
  autre.Imprimer(nullptr, "");
  autre.Imprimer(nullptr, "");
  EXPECT_EQ(traites, Attendu({"bilan.xlsm enregistré Calcul(2)"}));
  TServicesImpressionVRE::TraiterClasseur = nullptr;
  // Never run, or only from the input step: nothing waits.
  autre.ExecutionMacro = emJamais;
  autre.ExecuterMacroXLS(true);
  autre.ExecutionMacro = emInteraction;
  autre.ExecuterMacroXLS(false);
  EXPECT_TRUE(autre.MacrosEnAttente().empty());
  autre.ExecuterMacroXLS(true);
  ASSERT_EQ(autre.MacrosEnAttente().size(), 1u);
  EXPECT_EQ(autre.MacrosEnAttente()[0], (TAppelMacro{"Calcul", {"", "2023"}}));
  autre.MacroForcerCalculExcel = "recalculclasseur";
  autre.ForcerCalculExcel();
  EXPECT_EQ(autre.MacrosEnAttente().size(), 1u);
  autre.MacroForcerCalculExcel = "CalculerTout";
  autre.ForcerCalculExcel();
  EXPECT_EQ(autre.MacrosEnAttente().back(), (TAppelMacro{"CalculerTout", {}}));
  // A workbook pictured for one of the engine's OLE components asks for the engine's recalculation macro,
  // which waits for the suite; other documents do not.
  const auto ancienDocument = TRessourcesComposants::ChargerDocument;
  int pictures = 0;
  TRessourcesComposants::ChargerDocument = [&](const std::string&, bool, int32_t& l, int32_t& h) {
    ++pictures;
    l = h = 10;
    return true;
  };
  TCOle ole;
  ole.ImpressionVRE = &autre;
  ole.ChargerOle("/docs/tableau.xlsx");
  EXPECT_EQ(ole.Caption, "");
  EXPECT_EQ(autre.MacrosEnAttente().size(), 3u);
  ole.ChargerOle("/docs/lettre.docx");
  EXPECT_EQ(ole.Caption, "");
  EXPECT_EQ(autre.MacrosEnAttente().size(), 3u);
  autre.MacroForcerCalculExcel = "RecalculClasseur";
  ole.ChargerOle("/docs/tableau.XLSM");
  EXPECT_EQ(ole.Caption, "");
  EXPECT_EQ(pictures, 3);
  autre.MacroForcerCalculExcel = "CalculerTout";
  TRessourcesComposants::ChargerDocument = ancienDocument;
  // A workbook that cannot be converted stays a spreadsheet, or prints as its layout with a style file.
  TImpressionVRE echec;
  echec.SetFichierSource(Fichier("echec.xls"));
  EXPECT_EQ(echec.FormatEtatImpression(), feExcel);
  echec.FichierStyle = "style.vre";
  EXPECT_EQ(echec.FormatEtatImpression(), feVRE);
  // A word-processor file that cannot be converted fails the print.
  TImpressionVRE lettre;
  lettre.SetFichierSource(Fichier("echec.docx"));
  lettre.DestImp = diPrevu;
  EXPECT_THROW(lettre.Imprimer(nullptr, ""), EMoteurImpression);
}

}  // namespace
}  // namespace kel

TEST(MacroDocument, NomEtArguments) {
  struct TCas {
    std::string Texte;
    TAppelMacro Attendu;
  };
  const std::string seize = "M;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17";
  const TCas cas[] = {
      {"Calcul;\"\";2023", {"Calcul", {"", "2023"}}},
      {" Calcul ", {"Calcul", {}}},
      {"Calcul;a;;b", {"Calcul", {"a", "", "b"}}},
      {"", {"", {}}},
      // Fifteen arguments at most: the elements past the sixteenth are left out.
      {seize, {"M", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}}},
  };
  for (const TCas& c : cas) EXPECT_EQ(DecouperMacro(c.Texte), c.Attendu) << c.Texte;
}
