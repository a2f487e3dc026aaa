// The revision guide's print and its registered edition (see F_EditionGuideRevision.h).
#include "revision/guide/qt/F_EditionGuideRevision.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QRRichText.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "revision/guide/ChapitresGuide.h"
#include "revision/guide/qt/F_EditionLettreRevision.h"
#include "revision/guide/GuideRevision.h"
#include "revision/qt/BandesRevision.h"
#include "revision/qt/BoutonsSelectionRevision.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

// Prints the revision guide of one exercise and a range of cycles, preceded by a cover page. Each
// of the two report forms builds its bands once in its constructor and loads its rows separately;
// while printing, callbacks move FIndex through those rows and fill the labels.
// TFormGRSelEditGuideRevision asks for the range, the exercise and the sort, then prints both
// reports as one. The TIQR classes drive the same forms inside a larger edition, taking the cycles
// from their parameter. In both cases the range and the exercise number must be set before
// PreparerRequete or Charger is called.
std::string JetGuide(const std::string& s) { return KELValSQLJet::Instance().Texte(s); }

// Absent columns and NULL values both come back as an empty text, which the Trim calls and
// presence tests below rely on.
std::string ChampGuide(TKELQuery& q, const std::string& Nom) {
  TField* f = q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// A vertical column rule as high as its band prints this time (the band grows with its rich texts); it does not
// make the band any higher itself.
class TQRRegleVerticale : public TQRPrintable {
public:
  int32_t HauteurNecessaire(TQRContexte&) override { return 0; }
  void Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) override {
    if (Parent == nullptr) return;
    const int32_t x = XBande + MmVersPixels(Left);
    Contexte.Canevas->DefinirCrayon(clBlack, 1, psSolid);
    // The height is asked from the band at print time, because a fixed length would fall short as
    // soon as a long text stretches the band.
    Contexte.Canevas->Ligne(x, YBande, x, YBande + Parent->HauteurNecessaire(Contexte));
  }
};

// The rule under a question's block, at the bottom of the band it is put on, however high the band prints.
class TQRRegleBas : public TQRPrintable {
public:
  int32_t HauteurNecessaire(TQRContexte&) override { return 0; }
  void Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) override {
    if (Parent == nullptr) return;
    const int32_t y = YBande + Parent->HauteurNecessaire(Contexte);
    Contexte.Canevas->DefinirCrayon(clBlack, 1, psSolid);
    Contexte.Canevas->Ligne(XBande + MmVersPixels(Left), y, XBande + MmVersPixels(Left + Width), y);
  }
};

// The rule runs from 0 to 190, the full width shared by the header labels and the outer column
// rules.
TQRRegleBas& RegleBas(TQRCustomBand& Bande, const std::string& Nom) {
  auto& r = Bande.Ajouter<TQRRegleBas>(Nom);
  r.Left = 0, r.Width = 190;
  return r;
}

// The rules of the guide's columns: title, visa, collaborator (the answer spans the last two).
void ReglesColonnes(TQRCustomBand& Bande, std::initializer_list<double> Positions) {
  int i = 0;
  for (double x : Positions) Bande.Ajouter<TQRRegleVerticale>(Format("QRShapeColonne%d", ++i)).Left = x;
}

// A code that the CYCLE table does not hold gives an empty label, not an error.
std::string LibelleCycle(const std::string& Cycle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_LIB FROM CYCLE WHERE CYC_CODE = " + JetGuide(Cycle));
  return q->Eof() ? std::string() : Trim(ChampGuide(*q, "CYC_LIB"));
}

// The text without its line end and its trailing blank lines.
std::string SansLignesVides(std::string Texte) {
  // The first call is needed for a trailing NUL, which the loop below does not remove and which
  // would stop it at once. A text ending in CR LF CR LF NUL loses NUL, LF and CR here, and the
  // loop then takes the remaining LF and CR.
  Texte = SupprimerFinDeLigne(Texte);
  while (!Texte.empty() && (Texte.back() == '\n' || Texte.back() == '\r' || Texte.back() == ' ')) Texte.pop_back();
  return Texte;
}

}  // namespace

// Any other code, blank included, prints as nothing, so an unanswered question shows an empty visa
// column.
std::string TexteVisaGuide(const std::string& Visa) {
  if (Visa == "O") return "OUI";
  if (Visa == "N") return "NON";
  if (Visa == "S") return "SANS-OBJET";
  return std::string();
}

// A text made only of blanks or line ends counts as absent. The bands share this test, so they
// agree on which of them prints and which one draws the closing rule.
bool TexteGuidePresent(const std::string& Texte) { return !Trim(SupprimerFinDeLigne(Texte)).empty(); }

TFormGREditionGuideRevision::TFormGREditionGuideRevision(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormGREditionGuideRevision");
  setWindowTitle(QString::fromUtf8("Guide révision"));
  FctCode = "REGU";
  Construire();
  DefinirQuickRep(QuickRepGuide);
}

TFormGREditionGuideRevision::~TFormGREditionGuideRevision() = default;

// Null before the first row (FIndex at -1) and past the last one; the print callbacks test for it.
const TFormGREditionGuideRevision::TLigne* TFormGREditionGuideRevision::Courante() const {
  return FIndex >= 0 && static_cast<size_t>(FIndex) < FLignes.size() ? &FLignes[static_cast<size_t>(FIndex)] : nullptr;
}

// The result says whether the guide has rows in the range, not whether FLignes received any: a row
// whose question neither guide defines counts for the result but is not printed.
bool TFormGREditionGuideRevision::PreparerRequete(int Tri) {
  FLignes.clear();
  FIndex = -1;
  // FNumExercice counts backwards: 0 is the current exercise, 1 is N-1. A negative code means that
  // no guide was generated for it, and FLignes stays empty.
  FGenCode = CodeGenerationGuideNMoins(FNumExercice);
  if (FGenCode < 0) return false;
  std::string sql = Format("SELECT GR_CODE, GR_ORDRE, GR_VISA, GR_LAFF, GR_LCCYC, GR_LSYN, GR_AFF, GR_AVC, GR_CCYC, GR_SYN, "
                           "GR_REPONSE, GR_CYC, CHA_CODE, QUE_CODE, GEN_CODE, COL_CODE FROM GUIDE_REVISION WHERE "
                           "(GEN_CODE=%d) AND ((GR_CYC >= ",
                           FGenCode) +
                    JetGuide(FCycleDeb) + ") AND (GR_CYC <= " + JetGuide(FCycleFin) + ")) ";
  // The cycle remains the first key in both sorts, which keeps the questions of a cycle together.
  // Sort 1 then follows the question code, and any other value follows GR_ORDRE.
  sql += Tri == 1 ? " ORDER BY GR_CYC, QUE_CODE" : " ORDER BY GR_CYC, GR_ORDRE, CHA_CODE, QUE_CODE";
  bool lignes = false;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", sql); !q->Eof(); q->Next()) {
    lignes = true;
    TLigne l;
    l.Cycle = Trim(ChampGuide(*q, "GR_CYC"));
    l.Chapitre = Trim(ChampGuide(*q, "CHA_CODE"));
    l.Question = Trim(ChampGuide(*q, "QUE_CODE"));
    l.Visa = Trim(ChampGuide(*q, "GR_VISA"));
    l.Collaborateur = Trim(ChampGuide(*q, "COL_CODE"));
    // The answer is kept as stored; its line ends are removed only when it is printed.
    l.Reponse = ChampGuide(*q, "GR_REPONSE");
    bool definie = false;
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) {
      std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
          base, "SELECT QUE_TITRE, QUE_NOTE, QUE_CYC FROM QUESTION WHERE (CHA_CODE = " + JetGuide(l.Chapitre) +
                    ") AND (QUE_CODE = " + JetGuide(l.Question) + ")");
      // The first base with a row supplies the whole definition, so title and statement never come
      // from different guides.
      if (d->Eof()) continue;
      definie = true;
      l.Titre = ChampGuide(*d, "QUE_TITRE");
      l.Enonce = ChampGuide(*d, "QUE_NOTE");
      // The cycle of the definition is kept apart from that of the guide row: this one triggers
      // the page breaks, while the row's own cycle is printed in the header.
      l.CycleQuestion = Trim(ChampGuide(*d, "QUE_CYC"));
      break;
    }
    if (definie) FLignes.push_back(std::move(l));
  }
  return lignes;
}

// Lays out the report once. The callbacks set here run later, at each print, and read the current
// row through Courante(), so the rows may be reloaded without building the bands again.
void TFormGREditionGuideRevision::Construire() {
  TQuickRep& r = QuickRepGuide;
  r.Name = "QuickRepGuideRevision";
  r.ReportTitle = "Guide révision";
  r.PrintIfEmpty = false;
  // The position restarts at each run, which lets the same report be previewed and then printed
  // from its first row.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    CyclePrecedent.clear();
    FCabinet->Caption = RaisonSocialeCabinet();
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    // Tested at each run and not when the form is built, since answers may have been entered in
    // between.
    FIncomplet->Enabled = !GuideRevisionTermine(FNumExercice);
    FDates->Caption = Format("du %s au %s", DateToStr(DebutExerciceNMoins(FNumExercice)), DateToStr(FinExerciceNMoins(FNumExercice)));
  };
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    // Moves first and tests afterwards: with three rows the calls give 0, 1 and 2, and the fourth
    // reaches 3, where Courante() is null and the report ends.
    ++FIndex;
    const TLigne* l = Courante();
    Encore = l != nullptr;
    if (l == nullptr) return;
    // A new cycle starts a new page, on the band that prints first.
    const bool saut = FIndex > 0 && l->CycleQuestion != CyclePrecedent;
    if (FIndex == 0 || saut) CyclePrecedent = l->CycleQuestion;
    const bool titre = TexteGuidePresent(l->Titre);
    FDetail->ForceNewPage = saut && titre;
    // A question without a title does not print its detail band, so the break has to be carried by
    // the statement's band. Both flags are set for each row, which also clears those of the
    // previous one.
    FEnonce->ForceNewPage = saut && !titre;
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 34;
  LibelleRevision(entete, "QRLabelTitre", 0, 2, 190, 14, taCentre, true).Caption = "Guide de révision";
  FCycle = &LibelleRevision(entete, "QRLabelCycle", 0, 9, 190, 10, taCentre, true);
  FIncomplet = &LibelleRevision(entete, "QRLabelIncomplet", 150, 2, 40, 10, taDroite);
  FIncomplet->Caption = "(incomplet)";
  FDossier = &LibelleRevision(entete, "QRLabelNomDossier", 0, 15, 120, 10);
  FDates = &LibelleRevision(entete, "QRLabelDates", 120, 15, 70, 10, taDroite);
  LibelleRevision(entete, "QRLabelIntitule", 0, 27, 130, 9, taGauche, true).Caption = "Intitulé";
  LibelleRevision(entete, "QRLabelVisa", 132, 27, 25, 9, taGauche, true).Caption = "Visa";
  LibelleRevision(entete, "QRLabelCollaborateur", 160, 27, 30, 9, taGauche, true).Caption = "Collaborateur";
  entete.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const TLigne* l = Courante();
    // The header may be printed while no row is current; it then takes the cycle of the first row.
    // With no rows at all it is not printed.
    if (l == nullptr && !FLignes.empty()) l = &FLignes.front();
    Imprimer = l != nullptr;
    if (l != nullptr) FCycle->Caption = l->Cycle + " - " + LibelleCycle(l->Cycle);
  };

  FCabinet = &PiedPageRevision(r, "QRLabelNomCabinet");

  // Title, visa and collaborator; without a title the band takes no room and the statement's band carries them.
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  FDetail = &detail;
  detail.Height = 6;
  auto& titre = detail.Ajouter<TQRRichText>("QRRichTextTitre");
  titre.Left = 0, titre.Top = 0.5, titre.Width = 130, titre.Height = 5;
  titre.Font.Taille = 9;
  titre.Texte = [this] { return Courante() == nullptr ? std::string() : SansLignesVides(Courante()->Titre); };
  auto& visa = LibelleRevision(detail, "QRLabelVisaQuestion", 132, 0.5, 25, 9);
  auto& collab = LibelleRevision(detail, "QRLabelColCode", 160, 0.5, 30, 9);
  // The rules fall in the gaps between the columns: the title ends at 130, the visa covers 132 to
  // 157 and the collaborator starts at 160.
  ReglesColonnes(detail, {0, 131, 158.5, 190});
  auto& basTitre = RegleBas(detail, "QRShapeBasTitre");
  detail.BeforePrint = [this, &visa, &collab, &basTitre](TQRCustomBand&, bool& Imprimer) {
    const TLigne* l = Courante();
    Imprimer = l != nullptr && TexteGuidePresent(l->Titre);
    if (l == nullptr) return;
    // A question's block is closed by a single rule, drawn by the last band that prints: this one
    // when there is neither statement nor answer, the statement's band when no answer follows,
    // else the answer's band.
    basTitre.Enabled = !TexteGuidePresent(l->Enonce) && !TexteGuidePresent(l->Reponse);
    visa.Caption = TexteVisaGuide(l->Visa);
    collab.Caption = l->Collaborateur;
  };

  auto& enonce = r.AjouterEnfant(detail, "ChildBandEnonce");
  FEnonce = &enonce;
  enonce.Height = 6;
  auto& note = enonce.Ajouter<TQRRichText>("QRRichTextEnonce");
  note.Left = 0, note.Top = 0.5, note.Width = 130, note.Height = 5;
  note.Font.Taille = 8;
  note.Texte = [this] {
    const TLigne* l = Courante();
    return l == nullptr || !TexteGuidePresent(l->Enonce) ? std::string() : SansLignesVides(l->Enonce);
  };
  auto& visa2 = LibelleRevision(enonce, "QRLabelVisaEnonce", 132, 0.5, 25, 9);
  auto& collab2 = LibelleRevision(enonce, "QRLabelColEnonce", 160, 0.5, 30, 9);
  ReglesColonnes(enonce, {0, 131, 158.5, 190});
  auto& basEnonce = RegleBas(enonce, "QRShapeBasEnonce");
  enonce.BeforePrint = [this, &visa2, &collab2, &basEnonce](TQRCustomBand&, bool& Imprimer) {
    const TLigne* l = Courante();
    const bool titre = l != nullptr && TexteGuidePresent(l->Titre);
    // Without a title this band prints even if the statement is empty, so that the question's visa
    // and collaborator still appear.
    Imprimer = l != nullptr && (TexteGuidePresent(l->Enonce) || !titre);
    // With a title they are already on the detail band, and printing them here would show them
    // twice.
    visa2.Enabled = collab2.Enabled = !titre;
    if (l == nullptr) return;
    basEnonce.Enabled = !TexteGuidePresent(l->Reponse);
    visa2.Caption = TexteVisaGuide(l->Visa);
    collab2.Caption = l->Collaborateur;
  };

  auto& reponse = r.AjouterEnfant(enonce, "ChildBandReponse");
  reponse.Height = 6;
  LibelleRevision(reponse, "QRLabelReponse", 0, 0.5, 18, 8, taGauche, true).Caption = "Réponse ";
  auto& texte = reponse.Ajouter<TQRRichText>("QRRichTextReponse");
  texte.Left = 18, texte.Top = 0.5, texte.Width = 172, texte.Height = 5;
  texte.Font.Taille = 8;
  texte.Texte = [this] { return Courante() == nullptr ? std::string() : SansLignesVides(Courante()->Reponse); };
  RegleBas(reponse, "QRShapeBas");
  // Only the outer rules are drawn, because the answer runs from 18 to 190 across the places of
  // the inner columns.
  ReglesColonnes(reponse, {0, 190});
  reponse.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const TLigne* l = Courante();
    Imprimer = l != nullptr && TexteGuidePresent(l->Reponse);
  };
}

namespace {

// The cycles an integrated print of the guide covers: the two of its parameter, else the dossier's first to last.
void CyclesIntegration(const std::string& Param, std::string& Debut, std::string& Fin) {
  char debut = '\0', fin = '\0';
  LireCoupleCaracteres(Param, debut, fin);
  // Both characters are required: "A|C" gives A to C, while a blank parameter or one with a
  // missing side falls back on the whole range.
  if (debut == '\0' || fin == '\0') {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT MIN(CYCLE.CYC_CODE) AS CYC_MIN, MAX(CYCLE.CYC_CODE) AS CYC_MAX FROM CYCLE");
    Debut = q->Eof() ? std::string() : Trim(ChampGuide(*q, "CYC_MIN"));
    // MIN and MAX return a row even for an empty table, with NULL values that ChampGuide turns
    // into empty bounds.
    Fin = q->Eof() ? std::string() : Trim(ChampGuide(*q, "CYC_MAX"));
  } else {
    Debut = std::string(1, debut);
    Fin = std::string(1, fin);
  }
}

}  // namespace

TIQRGuideRevision::TIQRGuideRevision(std::string Lib, bool IntegrerListe) : TIQRFicheRevision(std::move(Lib), IntegrerListe) {}

void TIQRGuideRevision::Preparer() {
  // The form must exist before its range and exercise number can be written; PreparerRequete reads
  // them and therefore comes last.
  FFiches.CreerFiche(FFiche);
  CyclesIntegration(Param(), FFiche->FCycleDeb, FFiche->FCycleFin);
  // An integrated print covers the current exercise, as there is no window here to choose another.
  FFiche->FNumExercice = 0;
  TRegistre registre;
  registre.SetChemin("Software\\VELTA-ROMIS\\ZOZIvedid\\GuidRev");
  registre.Charger();
  // A sort missing from the registry counts as 0, the order by GR_ORDRE. The result is kept to
  // tell whether the guide has rows.
  FLignes = FFiche->PreparerRequete(registre.Champ("Tri", 0).AsInteger());
}

void EnregistrerEditionsGuideRevision() {
  // Each class name is tied to a function that builds a new object, so registering creates no
  // edition and no form.
  EnregistrerClasseIntegrationQR("TIQRGuideRevision", [] { return std::make_unique<TIQRGuideRevision>(); });
  EnregistrerClasseIntegrationQR("TIQRGRPageGarde", [] { return std::make_unique<TIQRGRPageGarde>(); });
  EnregistrerClasseIntegrationQR("TIQRLettreRevision", [] { return std::make_unique<TIQRLettreRevision>(); });
}

}  // namespace kel

namespace kel {

namespace {

// "Du cycle "A" Achats au cycle "C" Clients", or "Cycle "A" Achats" for one cycle.
std::string LigneCyclesGuide(const std::string& Debut, const std::string& Fin) {
  // Equal bounds are written as a single cycle, so a print limited to A does not read "from A to
  // A".
  if (Debut != Fin)
    return Format("Du cycle \"%s\" %s au cycle \"%s\" %s", Debut, LibelleCycle(Debut), Fin, LibelleCycle(Fin));
  return Format("Cycle \"%s\" %s", Debut, LibelleCycle(Debut));
}

}  // namespace

// Builds the cover page: a title band with the general parameters, then one detail line per
// chapter loaded by Charger. Values that depend on the dossier or the exercise are read when the
// band prints, not here.
TFormGREditionPageGardeGR::TFormGREditionPageGardeGR(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormGREditionPageGardeGR");
  FctCode = "REGU";
  TQuickRep& r = QuickRepPageGarde;
  r.Name = "QuickRepPageGarde";
  r.ReportTitle = "Fiche préparatoire";
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    // FIndex starts at -1 and becomes 0 on the first call, so it is never negative when it is
    // converted for the comparison.
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FChapitres.size();
  };
  auto& titre = r.AjouterBande(TQRBandType::rbTitle, "TitleBand");
  titre.Height = 100;
  LibelleRevision(titre, "QRLabelTitre", 0, 2, 190, 14, taCentre, true).Caption = "Guide de révision";
  LibelleRevision(titre, "QRLabelFiche", 0, 10, 190, 12, taCentre, true).Caption = "Fiche préparatoire";
  auto& incomplet = LibelleRevision(titre, "QRLabelIncomplet", 0, 17, 190, 10, taCentre);
  incomplet.Caption = "(incomplet)";
  auto& dossier = LibelleRevision(titre, "QRLabelNomDossier", 0, 24, 120, 10);
  auto& dates = LibelleRevision(titre, "QRLabelDates", 120, 24, 70, 10, taDroite);
  LibelleRevision(titre, "QRLabelParametres", 0, 34, 190, 10, taGauche, true).Caption = "Paramétres généraux";
  // These titles and the array v in the callback below go together by position: a title added here
  // needs its value at the same rank there, and the loop's bound of 8 raised.
  const char* noms[] = {"Statut", "Imposition", "RégimeFiscal", "Nb. salariés", "Type", "Niveau du collaborateur",
                        "Associé signataire", "Cycle(s)"};
  std::vector<TQRLabel*> valeurs;
  for (int i = 0; i < 8; ++i) {
    // Lines are 6 apart from 41, so the eighth (i = 7) stands at 83, above the chapter heading at
    // 92. Further lines would need that heading moved and the band made higher.
    LibelleRevision(titre, Format("QRLabelTitre%d", i), 5, 41 + 6 * i, 55, 9).Caption = noms[i];
    valeurs.push_back(&LibelleRevision(titre, Format("QRLabelValeur%d", i), 62, 41 + 6 * i, 128, 9));
  }
  LibelleRevision(titre, "QRLabelChapitres", 5, 92, 55, 9).Caption = "Chapitre(s)";
  // The list of labels is captured by copy, because the local vector is gone once the constructor
  // returns; the labels themselves belong to the band and stay valid.
  titre.BeforePrint = [this, &incomplet, &dossier, &dates, valeurs](TQRCustomBand&, bool&) {
    // Takes the chapters back to the start, so that a second run of the same report lists them
    // again.
    FIndex = -1;
    incomplet.Enabled = !GuideRevisionTermine(FNumExercice);
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    dates.Caption = Format("du %s au %s", DateToStr(DebutExerciceNMoins(FNumExercice)), DateToStr(FinExerciceNMoins(FNumExercice)));
    std::string statut, salaries, date, associe;
    // The inner join needs a status: a dossier whose STA_CODE matches no STATUT row returns
    // nothing, and status, staff count, associate and date all stay blank.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT STATUT.STA_LIB, DOSSIER.DOS_NB_SAL, DOS_ASSOCIE, DOS_DAT_INT FROM STATUT INNER JOIN DOSSIER ON "
                       "STATUT.STA_CODE = DOSSIER.STA_CODE WHERE ((DOSSIER.CAB_CODE=" + JetGuide(CodeCabinetEnCours()) +
                           ") AND (DOSSIER.DOS_CODE=" + JetGuide(CodeDossierEnCours()) + ")) ");
    if (!q->Eof()) {
      statut = Trim(ChampGuide(*q, "STA_LIB"));
      salaries = Trim(ChampGuide(*q, "DOS_NB_SAL"));
      associe = Trim(ChampGuide(*q, "DOS_ASSOCIE"));
      TField* d = q->FindField("DOS_DAT_INT");
      // A zero date is treated like a NULL one, and the " le ..." part is then left out of the
      // associate's line.
      if (d != nullptr && !d->IsNull() && d->AsDateTime() != 0) date = DateToStr(d->AsDateTime());
    }
    std::string niveau;
    const int32_t gen = CodeGenerationGuideNMoins(FNumExercice);
    std::unique_ptr<TKELQuery> n =
        KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT GEN_NIVEAU FROM GENERATION WHERE (GEN_CODE = %d)", gen));
    if (!n->Eof()) niveau = Trim(ChampGuide(*n, "GEN_NIVEAU"));
    const char imposition = ImpositionDossier();
    // A NUL imposition becomes an empty text, as a string holding that character would not be
    // empty. The order of the values is that of the titles in noms.
    const std::string v[] = {statut, imposition == '\0' ? std::string() : std::string(1, imposition), RegimeFiscalDossier(),
                             salaries, PlanReferenceDossier(), niveau,
                             "Associé " + associe + (date.empty() ? std::string() : " le " + date),
                             LigneCyclesGuide(FCycleDeb, FCycleFin)};
    for (size_t i = 0; i < valeurs.size(); ++i) valeurs[i]->Caption = v[i];
  };
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 6;
  auto& code = LibelleRevision(detail, "QRLabelChaCode", 62, 0.5, 25, 9);
  auto& lib = LibelleRevision(detail, "QRLabelChaLib", 88, 0.5, 102, 9);
  detail.BeforePrint = [this, &code, &lib](TQRCustomBand&, bool& Imprimer) {
    // Tested again here, as FIndex is -1 before the first chapter and equals the size of the list
    // after the last.
    Imprimer = FIndex >= 0 && static_cast<size_t>(FIndex) < FChapitres.size();
    if (!Imprimer) return;
    code.Caption = FChapitres[static_cast<size_t>(FIndex)].first;
    lib.Caption = FChapitres[static_cast<size_t>(FIndex)].second;
  };
  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  auto& cabinet = LibelleRevision(pied, "QRLabelNomCabinet", 0, 2, 80, 10);
  PagePiedRevision(pied, 150, 40, 5, true);
  pied.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };
  DefinirQuickRep(QuickRepPageGarde);
}

TFormGREditionPageGardeGR::~TFormGREditionPageGardeGR() = default;

// Reads the chapters once, before printing; GROUP BY lists each code a single time however many
// questions it has.
void TFormGREditionPageGardeGR::Charger() {
  FChapitres.clear();
  FIndex = -1;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CHA_CODE FROM GUIDE_REVISION GROUP BY CHA_CODE");
       !q->Eof(); q->Next()) {
    const std::string code = Trim(ChampGuide(*q, "CHA_CODE"));
    std::string lib;
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) {
      std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(base, "SELECT CHA_LIB FROM CHAPITRE WHERE CHA_CODE = " + JetGuide(code));
      // The personal label is preferred, and the standard guide is asked only when the personal
      // one has no row for the chapter.
      if (c->Eof()) continue;
      lib = Trim(ChampGuide(*c, "CHA_LIB"));
      break;
    }
    // A chapter that neither guide describes is still listed, with its code and an empty label.
    FChapitres.emplace_back(code, lib);
  }
}

TFormGRSelEditGuideRevision::TFormGRSelEditGuideRevision(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGRSelEditGuideRevision");
  setWindowTitle(QString::fromUtf8("Edition du guide de révision"));
  auto* racine = new QVBoxLayout(this);
  auto* exercice = new QGroupBox("Exercice ", this);
  FExercices = exercice;
  // The frame gets an empty layout here; showEvent fills it, since the list of exercises depends
  // on the dossier open at that moment.
  new QVBoxLayout(exercice);
  racine->addWidget(exercice);
  auto* cycles = new QGroupBox("Cycles ", this);
  auto* g = new QGridLayout(cycles);
  // Builds one bound of the range: the edit, its button and the label that shows the name of the
  // cycle. The widgets are handed back through the reference parameters.
  const auto borne = [&](int Ligne, const char* Titre, QLineEdit*& Edit, QLabel*& Label, QPushButton*& Bouton, const char* Nom) {
    BorneCycleRevision(g, cycles, Ligne, Titre, Edit, Bouton, Nom);
    Label = new QLabel(cycles);
    g->addWidget(Label, Ligne, 3);
    // The slots outlive this call, so they capture copies of the pointers instead of the reference
    // parameters.
    QLineEdit* e = Edit;
    QLabel* l = Label;
    connect(Edit, &QLineEdit::editingFinished, this, [e, l] { l->setText(QString::fromStdString(LibelleCycle(e->text().trimmed().toStdString()))); });
    connect(Bouton, &QPushButton::clicked, this, [this, e, l] { ChoisirCycle(*e, *l); });
  };
  borne(0, "Début :", MaskEditDebut, LabelDebut, BitBtnCycleDebut, "MaskEditDebut");
  borne(1, "Fin :", MaskEditFin, LabelFin, BitBtnCycleFin, "MaskEditFin");
  racine->addWidget(cycles);
  auto* tri = new QGroupBox("Tri ", this);
  auto* lt = new QHBoxLayout(tri);
  RadioCompte = new QRadioButton("Compte ", tri);
  RadioQuestion = new QRadioButton(QString::fromUtf8("Numéro de question"), tri);
  lt->addWidget(RadioCompte);
  lt->addWidget(RadioQuestion);
  racine->addWidget(tri);
  // Both buttons go through Lancer and its checks; the argument only chooses between preview and
  // direct print.
  racine->addLayout(BoutonsSelectionRevision(*this, "&Aperçu", BitBtnApercu, BitBtnImprimer, BitBtnFermer,
                                             [this] { Lancer(true); }, [this] { Lancer(false); }));
  BitBtnApercu->setDefault(true);
}

TFormGRSelEditGuideRevision::~TFormGRSelEditGuideRevision() { FFiches.DetruireFiches(); }

void TFormGRSelEditGuideRevision::ChoisirCycle(QLineEdit& Edit, QLabel& Label) {
  std::string sql = "SELECT CYC_CODE, CYC_LIB FROM CYCLE";
  // FCycle set to "*" offers all the cycles; any other value limits the list to that one.
  if (FCycle != "*") sql += " WHERE CYC_CODE = " + JetGuide(FCycle);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", sql + " ORDER BY CYC_CODE");
  q->FieldByName("CYC_CODE").SetDisplayLabel("Code cycle     ");
  q->FieldByName("CYC_LIB").SetDisplayLabel("Libellé du cycle");
  // Qt emits editingFinished for the user's input, not for a text set by program, so the label is
  // refreshed here after a choice.
  if (ChoisirCodeDansEdit(*q, Edit, "Sélection", "Code cycle", ecUpperCase, 1))
    Label.setText(QString::fromStdString(LibelleCycle(Edit.text().trimmed().toStdString())));
}

TFormGREditionGuideRevision& TFormGRSelEditGuideRevision::Guide() {
  FFiches.CreerFiche(FGuide);
  return *FGuide;
}

TFormGREditionPageGardeGR& TFormGRSelEditGuideRevision::PageGarde() {
  FFiches.CreerFiche(FPageGarde);
  return *FPageGarde;
}

// Runs each time the window is shown and puts sort, exercises and cycles back to their starting
// values, so choices made earlier in the window are not kept.
void TFormGRSelEditGuideRevision::showEvent(QShowEvent* Event) {
  TRegistre registre;
  registre.SetChemin("Software\\VELTA-ROMIS\\GuidRev");
  registre.Charger();
  (registre.Champ("Tri", 0).AsInteger() == 1 ? RadioQuestion : RadioCompte)->setChecked(true);
  // The buttons of the previous showing are deleted, which also removes them from the layout. The
  // list is cleared next, as its pointers are no longer valid.
  for (QRadioButton* r : RadioExercices) delete r;
  RadioExercices.clear();
  // The current exercise must come first: Lancer uses the rank of the checked button as the
  // exercise number.
  RadioExercices.push_back(new QRadioButton(QString::fromStdString("N " + DateToStr(FinExercice())), FExercices));
  for (const std::string& e : ExercicesAnterieursGuide()) {
    // "N-1 - 31/12/2023" becomes "N-1 31/12/2023".
    const std::string::size_type tiret = e.find(" - ");
    RadioExercices.push_back(new QRadioButton(
        QString::fromStdString(tiret == std::string::npos ? e : e.substr(0, tiret) + " " + e.substr(tiret + 3)), FExercices));
  }
  for (QRadioButton* r : RadioExercices) FExercices->layout()->addWidget(r);
  RadioExercices.front()->setChecked(true);
  // With a fixed cycle both bounds start on it; "*" is replaced below by the first and last cycles
  // of the table.
  std::string debut = FCycle, fin = FCycle;
  if (FCycle == "*") {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT MIN(CYCLE.CYC_CODE) AS CYC_MIN, MAX(CYCLE.CYC_CODE) AS CYC_MAX FROM CYCLE");
    debut = q->Eof() ? std::string() : Trim(ChampGuide(*q, "CYC_MIN"));
    fin = q->Eof() ? std::string() : Trim(ChampGuide(*q, "CYC_MAX"));
  }
  MaskEditDebut->setText(QString::fromStdString(debut));
  MaskEditFin->setText(QString::fromStdString(fin));
  // Setting the edits by program does not trigger their slots, so both labels are written here.
  LabelDebut->setText(QString::fromStdString(LibelleCycle(debut)));
  LabelFin->setText(QString::fromStdString(LibelleCycle(fin)));
  TFicheBDD::showEvent(Event);
}

// Checks the bounds, loads both reports, then shows or prints them. A refused bound gets a message
// and the focus, and false is returned before anything is loaded.
bool TFormGRSelEditGuideRevision::Lancer(bool Apercu) {
  const std::string debut = MaskEditDebut->text().trimmed().toStdString(), fin = MaskEditFin->text().trimmed().toStdString();
  // Codes are compared as texts, and equal bounds are accepted: "C" to "A" is refused, "A" to "A"
  // prints one cycle.
  if (debut > fin) {
    KelMessageDlg::Afficher("Les cycles sont inversés !", mtWarning, mbOKSeul);
    MaskEditDebut->setFocus();
    return false;
  }
  // Each bound must exist in CYCLE, even though the guide query would accept any text as a limit.
  // The first unknown one stops the run.
  for (QLineEdit* e : {MaskEditDebut, MaskEditFin}) {
    const std::string c = e->text().trimmed().toStdString();
    if (KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE FROM CYCLE WHERE CYC_CODE = " + JetGuide(c))->Eof()) {
      KelMessageDlg::Afficher(Format("Cycle \"%s\" inexistant !", c), mtWarning, mbOKSeul);
      e->setFocus();
      return false;
    }
  }
  // The rank of the checked button is the number of exercises to go back, 0 for N and 1 for the
  // next button. This relies on the order in which showEvent added them.
  int exercice = 0;
  for (size_t i = 0; i < RadioExercices.size(); ++i)
    if (RadioExercices[i]->isChecked()) exercice = static_cast<int>(i);
  TFormGREditionGuideRevision& guide = Guide();
  guide.FCycleDeb = debut, guide.FCycleFin = fin, guide.FNumExercice = exercice;
  // The guide is loaded before the cover page, so that an empty selection ends here with a message
  // and no cover is printed alone.
  if (!guide.PreparerRequete(RadioQuestion->isChecked() ? 1 : 0)) {
    KelMessageDlg::Afficher("Il n'y a pas de guide de révision pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  TFormGREditionPageGardeGR& garde = PageGarde();
  // The cover takes the same range and exercise as the guide, so its dates and cycle line describe
  // the pages that follow.
  garde.FCycleDeb = debut, garde.FCycleFin = fin, garde.FNumExercice = exercice;
  garde.Charger();
  TMultiQuickRep multi;
  // The order of the list is the order of printing, cover first. The list holds addresses of
  // reports owned by the two forms, which must live until the run is over.
  multi.ListeQuickReports = {&garde.QuickRep(), &guide.QuickRep()};
  if (Apercu) multi.Previsualiser();
  else multi.Imprimer();
  return true;
}

TIQRGRPageGarde::TIQRGRPageGarde(std::string Lib, bool IntegrerListe) : TIQRFicheRevision(std::move(Lib), IntegrerListe) {}

// Follows the same steps as the guide's own Preparer, without a sort: create the form, set the
// cycles and the current exercise, then load the chapters.
void TIQRGRPageGarde::Preparer() {
  FFiches.CreerFiche(FFiche);
  CyclesIntegration(Param(), FFiche->FCycleDeb, FFiche->FCycleFin);
  FFiche->FNumExercice = 0;
  FFiche->Charger();
}

void TIQRGRPageGarde::Executer() {
  // Pages of an earlier run are dropped first, so a call made before the form exists leaves an
  // empty list and not stale pages.
  FPages.clear();
  if (FFiche != nullptr) FPages = PagesQuickRep(FFiche->QuickRep());
}

}  // namespace kel
