// The inventory-work control's prints on an open dossier with the booklet bases, over small layouts of their own
// in the statements' year folders, printed to a PDF and read back: an annex's main layout over its computed
// grouping and its detail layout over the dossier's detail file (else the delivered one), the year that lacks the
// layout giving way to the current one, and the tax-package extract from the window's button (the input pages of
// the regime, then the eight annex states).
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChampsValeur.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/framework/qt/EditionsControleTravauxInventaire.h"
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

TEST(EditionsControleTravauxInventaire, ExtraitDeLaLiasseEtSesPages) {
  struct TCas {
    std::string Cle;
    int32_t Type;
    size_t Pages;
    std::string Premiere, Derniere;
  };
  // The order of the list decides: "BICRS" holds no "BICRN"; "AGRRN" comes before "BNC" in "BNCAGRRN".
  for (const TCas& c : std::vector<TCas>{{"BICRN", 2, 8, "EC_BIC_RN.vre", "EC_BIC_RN7.vre"},
                                         {"AGRRS", 1, 3, "EC_AGR_RS.vre", "EC_AGR_RS2.vre"},
                                         {"BNCAGRRN", 0, 4, "EC_AGR_RN.vre", "EC_AGR_RN3.vre"},
                                         {"ASSRS", 7, 6, "EC_BIC_RS.vre", "EC_BIC_RS5.vre"},
                                         {"NOTRN", 11, 2, "EC_BNC1.vre", "EC_BNC2.vre"},
                                         {"BICSS", -1, 0, "", ""}}) {
    EXPECT_EQ(TypeExtraitLiasse(c.Cle), c.Type) << c.Cle;
    const V pages = PagesSaisieExtraComptable(c.Type);
    ASSERT_EQ(pages.size(), c.Pages) << c.Cle;
    if (!pages.empty()) EXPECT_EQ(pages.front() + " " + pages.back(), c.Premiere + " " + c.Derniere);
  }
  EXPECT_EQ(EtatsAnnexeCtrlInv(aciCAP, true).Vre, "CA18CHAPAY_3-1.vre");
  EXPECT_EQ(EtatsAnnexeCtrlInv(aciPAR, false).Vre, "CA17PROREC_2-1.vre");
  EXPECT_EQ(EtatsAnnexeCtrlInv(aciCCA, true).Vre, "CA20CHAAVA_2-1.VRE");
  EXPECT_EQ(TexteMillesimeCtrlInv("2026"), "2026");
  EXPECT_EQ(TexteMillesimeCtrlInv("1999"), "20");
  EXPECT_EQ(TexteMillesimeCtrlInv(""), "20");
}

// The detail editor's window as the program would give it: notes the file the editor holds when shown.
class TFenetreDetailNotee : public IFenetreEditeurDetail {
public:
  bool AfficherFeuille(bool Forcer) override {
    Fichiers.push_back(EditeurDetail().FFichierDet() + (Forcer ? " forcé" : ""));
    return false;
  }
  V Fichiers;
};

class EditionsControleTravauxInventaire : public TPlaquetteTest {
protected:
  EditionsControleTravauxInventaire() {
    if (!Ouvert()) return;
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    // The current layouts' year: the one whose folder holds the balance sheet's layout.
    Annee = a;
    Rep = ParametrageCommun().RepEtat + "/" + std::to_string(Annee);
    fs::create_directories(Rep);
    std::ofstream(Rep + "/2050-1.vre") << "";
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
    FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
  }
  ~EditionsControleTravauxInventaire() override {
    if (!Ouvert()) return;
    DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = FRegime;
    KelMessageDlg::DefinirRedirectionMessages({});
    FinaliserImprimantesUI();
  }
  // An annex's two layouts in the year's folder: the main one with its title, year and grouping, the detail one
  // with the delivered detail file.
  void Annexe(TAnnexeCtrlInv A, const std::string& Dossier, const std::string& Regroup) {
    const TEtatsAnnexeCtrlInv e = EtatsAnnexeCtrlInv(A, false);
    fs::create_directories(Dossier);
    EcrireFond(Dossier + "/" + e.Vre, {}, {"TITRE", "MILLESIME"}, {"N;" + Regroup});
    EcrireDetail(Dossier + "/" + e.VreDetail);
    const std::string nom = e.VreDetail.substr(0, e.VreDetail.rfind('.'));
    std::ofstream(Dossier + "/" + nom + ".det") << "(Intitulé)INTITULE TEXT(50);(Montant)N DOUBLE\nModele" << e.Sigle << ";1,00\n";
  }
  // The states printed to a PDF.
  std::string Imprimer(TEditionsControleTravauxInventaire& E, const std::function<void()>& Lancer) {
    const std::string pdf = Dossier("Annexes.pdf");
    fs::remove(pdf);
    IImprimantePDF* imprimante = ObtenirImprimantePDF(nullptr);
    EXPECT_NE(imprimante, nullptr);
    if (imprimante == nullptr) return pdf;
    imprimante->DefinirNomFichier(pdf);
    Imprime = false;
    E.Sortir = [this](TPrevisualisation& P) {
      P.ChoixAutoImpression() = {cuiPDF};
      Imprime = P.Imprimer() == riDocImprimes;
    };
    E.GenEs().SetAfficherProgression(false);
    Lancer();
    imprimante->DefinirNomFichier(KELChemin::GetCheminTempUtilisateur() + "/defaut.pdf");
    return pdf;
  }
  // A page's text, blanks left out.
  static std::string Page(const std::string& Pdf, int N) {
    std::string texte;
    std::unique_ptr<FILE, int (*)(FILE*)> f(popen(Format("pdftotext -raw -f %d -l %d '%s' - 2>/dev/null", N, N, Pdf).c_str(), "r"), pclose);
    char tampon[4096];
    for (size_t lu; f && (lu = fread(tampon, 1, sizeof tampon, f.get())) > 0;) texte.append(tampon, lu);
    std::string serre;
    for (char c : texte)
      if (c != ' ' && c != '\n' && c != '\f') serre += c;
    return serre;
  }

  int32_t Annee = 0;
  std::string Rep, FPlan, FRegime;
  V Messages;
  bool Imprime = false;
};

KEL_INSTANCIER_MAGASINS(EditionsControleTravauxInventaire);

TEST_P(EditionsControleTravauxInventaire, AnnexeCAPEtSonDetail) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  Annexe(aciCAP, Rep, "CAP");
  // The dossier's own detail file of that year is read before the delivered one.
  std::ofstream(Dossier("CA18CHAPAY_DET1-1_" + std::to_string(Annee) + ".det"))
      << "(Intitulé)INTITULE TEXT(50);(Montant)N DOUBLE\nLoyer;120,50\nEau;30\n";
  Regroupement("CAP", "-F[408...]");
  Compte("408100", "Fournisseurs FNP");

  // A year without the layout: the user told, the current year used.
  TEditionsControleTravauxInventaire e(1990);
  e.GenEs().FCalculBalance = false;
  Solde(e.GenEs(), "408100", 0, 0, 300);
  const std::string pdf = Imprimer(e, [&e] { e.ImprimerAnnexe(aciCAP); });
  EXPECT_TRUE(Imprime);
  EXPECT_EQ(Messages, (V{"L'édition CAP sur le millesime demandé n'existe pas. Le millesime utilisé sera l'année en cours."}));
  EXPECT_EQ(e.Millesime, Annee);
  EXPECT_EQ(e.TablesDetail, (V{"", "TMP_ED_DETAIL_CAP"}));
  ASSERT_EQ(test::InfosPDF(pdf).Pages, 2);
  EXPECT_EQ(Page(pdf, 1), "Chargesàpayer(avecdétail)" + std::to_string(Annee) + "300,00");
  const std::string detail = Page(pdf, 2);
  EXPECT_NE(detail.find("Loyer120,50"), std::string::npos) << detail;
  EXPECT_NE(detail.find("Eau30,00"), std::string::npos) << detail;
  EXPECT_EQ(detail.find("Modele"), std::string::npos) << detail;
  // The detail editor holds the file the detail state read, for its year.
  EXPECT_EQ(EditeurDetail().FFichierDet(), Dossier("CA18CHAPAY_DET1-1_" + std::to_string(Annee) + ".det"));
  EXPECT_EQ(EditeurDetail().FMillesime, Annee);

  // Without the dossier's file, the delivered one; the year found asks nothing.
  fs::remove(Dossier("CA18CHAPAY_DET1-1_" + std::to_string(Annee) + ".det"));
  Messages.clear();
  const std::string pdf2 = Imprimer(e, [&e] { e.ImprimerAnnexe(aciCAP); });
  EXPECT_TRUE(Messages.empty());
  EXPECT_NE(Page(pdf2, 2).find("ModeleCAP1,00"), std::string::npos) << Page(pdf2, 2);
  EXPECT_EQ(EditeurDetail().FFichierDet(), Rep + "/CA18CHAPAY_DET1-1.det");
}

TEST_P(EditionsControleTravauxInventaire, ExtraitLiasseDepuisLaFenetre) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  const std::string millesime = ParametrageCommun().RepEtat + "/2023";
  // The pages in the edit's year, the annexes in the current layouts' year.
  fs::create_directories(millesime);
  for (const std::string& p : PagesSaisieExtraComptable(2)) EcrireFond(millesime + "/" + p, {}, {"TITRE", "#"}, {});
  Annexe(aciCAP, Rep, "CAP");
  Annexe(aciCCA, Rep, "CCA");
  Annexe(aciPAR, Rep, "PAR");
  Annexe(aciPCA, Rep, "PCA");
  for (const char* r : {"CAP", "CCA", "PAR", "PCA"}) Regroupement(r, "-F[408...]");

  TFormControleTravauxInventaire f;
  f.EditionSaisieComp = true, f.EditionType = 2;
  f.EditMillesime->setText("2023");
  EXPECT_EQ(f.MillesimeEnCours, 2023);
  const std::string pdf = Imprimer(f.Editions(), [&f] { f.BitBtnExtraitLiasse->click(); });
  EXPECT_TRUE(Imprime);
  EXPECT_EQ(Messages, V{});
  ASSERT_EQ(test::InfosPDF(pdf).Pages, 16);
  EXPECT_EQ(Page(pdf, 1), "Saisieextra-comptable,page11");
  EXPECT_EQ(Page(pdf, 8), "Saisieextra-comptable,page88");
  // The annex layouts exist only in the current year's folder; the year field still says the edit's.
  EXPECT_EQ(Page(pdf, 9), "Chargesàpayer(avecdétail)20230,00");
  EXPECT_NE(Page(pdf, 12).find("ModeleCCA1,00"), std::string::npos) << Page(pdf, 12);
  EXPECT_NE(Page(pdf, 16).find("ModelePCA1,00"), std::string::npos) << Page(pdf, 16);
}

// The preview's interaction opens the page-background editor on the sheet: its refresh writes a modified grouping
// into EXTRA_COMPTABLE (its code, month 0, the grouping's text and N value; a second refresh updates the row), a
// grouping not computed is refused in French, the computed dynamic fields reach the grouping engine, and a button
// runs its instructions, a detail action in the program's detail window; the preview is then refreshed over its
// tables.
TEST_P(EditionsControleTravauxInventaire, FondDePageEcritDansLExtraComptable) {
  ASSERT_TRUE(Ouvert());
  InstallerExecuteurModalQt();
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  Annexe(aciCAP, Rep, "CAP");
  Regroupement("CAP", "-F[408...]", "EC_CAP", "Charges à payer");
  Compte("408100", "Fournisseurs FNP");
  TEditionsControleTravauxInventaire e(Annee);
  e.GenEs().FCalculBalance = false;
  e.GenEs().SetAfficherProgression(false);
  Solde(e.GenEs(), "408100", 0, 0, 300);
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_VRE, ETA_MIL, ETA_DETAIL) VALUES ('CAPDET', 'CA18CHAPAY_DET1-1.vre', TRUE, TRUE)");
  RafraichirPlaquette();
  TFenetreDetailNotee fenetre;
  DefinirFenetreEditeurDetailCtrlInv([&fenetre]() -> IFenetreEditeurDetail* { return &fenetre; });
  struct TRetirer {
    ~TRetirer() { DefinirFenetreEditeurDetailCtrlInv(nullptr); }
  } retirer;
  Currency calcul;
  int rafraichissements = 0;
  test::QuandModalDe<TFormModificationFDP>([&](TFormModificationFDP& Fdp) {
    TCModification& feuille = Fdp;
    for (const char* cle : {"N;CAP", "N;CAP", "N;INCONNU"}) {
      TCRubrique champ;
      champ.SetCode(cle);
      champ.SetEnChaine("450");
      champ.SetModifie(true);
      feuille.ListeRubriques().Ajoute(&champ);
      feuille.SurRafraichissement(feuille);
      feuille.ListeRubriques().ToutEffacer();
      ++rafraichissements;
    }
    // The sheet's computed dynamic fields go back to the grouping engine; one whose answer column is no period is
    // refused in French, the editor stays open.
    TCCalculDyna total;
    total.SetCode("N;TOTAL_CAP");
    total.SetEnDecimal(1450.5);
    feuille.ListeCalculDynas().Ajoute(&total);
    feuille.SurRafraichissement(feuille);
    calcul = e.GenEs().CalculerRegroupement(0, "TOTAL_CAP");
    feuille.ListeCalculDynas().ToutEffacer();
    TCCalculDyna mauvais;
    mauvais.SetCode("X;TOTAL_CAP");
    feuille.ListeCalculDynas().Ajoute(&mauvais);
    feuille.SurRafraichissement(feuille);
    feuille.ListeCalculDynas().ToutEffacer();
    TCBouton bouton;
    bouton.Instructions = "@AFFICHER(Voir l'annexe)";
    feuille.SurClickBoutons(bouton);
    // A detail action: the program's window on the statement's file of the year; without it, said unavailable.
    bouton.Instructions = "@DETAIL(CAPDET)";
    feuille.SurClickBoutons(bouton);
    DefinirFenetreEditeurDetailCtrlInv(nullptr);
    feuille.SurClickBoutons(bouton);
    Fdp.close();
  });
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) {
    P.Interaction();
    P.close();
  });
  e.ImprimerAnnexe(aciCAP);
  EXPECT_EQ(rafraichissements, 3);
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_MOIS, EC_V0, EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_CAP'", "DB_D_COMPTA"),
            V{"EC_CAP|0|300|"});
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_CAP'", "DB_D_COMPTA"),
            LignesRequete("SELECT TEXTE FROM TMP_REGROUP WHERE REG_CODE = 'CAP'", "DB_TEMP"));
  EXPECT_EQ(calcul, Currency::DepuisDouble(1450.5));
  EXPECT_EQ(fenetre.Fichiers, V{Rep + "/CA18CHAPAY_DET1-1.det forcé"});
  EXPECT_EQ(Messages, (V{"Regroupement \"INCONNU\" non calculé !", "Rubrique \"X;TOTAL_CAP\" incorrecte !", "Voir l'annexe",
                         "La modification détaillée n'est pas disponible !"}));
}

}  // namespace
}  // namespace kel
