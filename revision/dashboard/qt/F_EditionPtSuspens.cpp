// The points-in-suspense print (see F_EditionPtSuspens.h), and the recap's "&Edition".
#include "revision/dashboard/qt/F_EditionPtSuspens.h"

#include <QBuffer>
#include <QImage>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/qt/ImpressionVREQt.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "revision/qt/BandesRevision.h"
#include "ui/qt/DataModuleTheme.h"

namespace kel {

namespace {

// The form used by the recap's button, kept from one click to the next. It is null until the first
// click and again once that form is destroyed.
TFormEditionPtSuspens* VariableEditionPtSuspens = nullptr;

template <typename T>
T& Placer(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur, int Taille,
          TAlignementTexte Alignement = taGauche, bool Gras = false) {
  auto& l = Bande.Ajouter<T>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = Taille <= 7 ? 3.5 : 4.5;
  l.Alignment = Alignement;
  l.Font.Taille = Taille;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

// A theme icon as a PNG picture; empty (nothing printed) when the theme has no such icon.
std::string IconeTheme(int Index) {
  const TSVGIconImageCollection& c = DataModuleTheme().SVGIconImageCollection();
  if (!c.IndiceValide(Index)) return {};
  QByteArray png;
  QBuffer tampon(&png);
  tampon.open(QIODevice::WriteOnly);
  c.Rendre(Index, 32, 32).save(&tampon, "PNG");
  // The string carries raw PNG bytes, which may include zeros, so it must be handled by its length
  // and not as C text.
  return png.toStdString();
}

// Zero gives an empty text, so a ledger line with a debit of 150 and a credit of 0 fills the debit
// column only.
std::string Montant(double Valeur) {
  return Valeur == 0 ? std::string() : KELFormater::Nombre(Currency::DepuisDouble(Valeur), ktcMonnetaire);
}

}  // namespace

TFormEditionPtSuspens::TFormEditionPtSuspens(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionPtSuspens");
  Construire();
  DefinirQuickRep(QuickRepPtSuspens);
}

TFormEditionPtSuspens::~TFormEditionPtSuspens() {
  // Other instances exist, such as the one made by TIQRAsEditionPtSuspens, and their end must not
  // clear the recap's pointer.
  if (VariableEditionPtSuspens == this) VariableEditionPtSuspens = nullptr;
}

// The account being printed, readable at any time by the band expressions. FIndex is held within
// the list: with three accounts, -1 gives the first and 3 gives the last. The empty list is dealt
// with before, because std::clamp needs an upper bound that is not below the lower one. The
// reference returned is valid until FComptes is loaded again.
const TCompteEditionPtSuspens& TFormEditionPtSuspens::Compte() const {
  static const TCompteEditionPtSuspens vide;
  if (FComptes.empty()) return vide;
  return FComptes[static_cast<size_t>(std::clamp<long>(FIndex, 0, static_cast<long>(FComptes.size()) - 1))];
}

// Lays out, for each account, a detail line followed by three loops: computed notes, account notes
// and ledger lines. Nothing is read from the data here; the expressions call Compte() at print
// time, so one layout serves successive selections.
void TFormEditionPtSuspens::Construire() {
  TQuickRep& r = QuickRepPtSuspens;
  r.Name = "QuickRepPtSuspens";
  r.ReportTitle = "Liste des points en suspens";
  r.PrintIfEmpty = false;
  // Going back to -1 lets the same report run again from its first account, for instance a print
  // after a preview. The captions are set here because Selection is not yet known when the form is
  // built.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    FCabinet->Caption = RaisonSocialeCabinet();
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    FTitre->Caption = TitreEditionPtSuspens(Selection.NoteStatut);
  };
  // The index moves before the test. With two accounts it goes from -1 to 0 and 1, which print,
  // then to 2, which ends the report.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FComptes.size();
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 28;
  FTitre = &Placer<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, 14, taCentre, true);
  FTitre->Height = 7;
  FDossier = &Placer<TQRLabel>(entete, "QRLabelNomDossier", 0, 11, 190, 10);
  Placer<TQRLabel>(entete, "QRLabelCyc", 0, 22, 10, 8, taCentre, true).Caption = "Cyc";
  Placer<TQRLabel>(entete, "QRLabelCompte", 11, 22, 25, 8, taGauche, true).Caption = "N° de compte";
  Placer<TQRLabel>(entete, "QRLabelNote", 37, 22, 80, 8, taGauche, true).Caption = "Note";
  Placer<TQRLabel>(entete, "QRLabelRegle", 176, 22, 14, 8, taCentre, true).Caption = "Réglé";

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  FCabinet = &Placer<TQRLabel>(pied, "QRLabelNomCabinet", 0, 2, 80, 10);
  DatePagePiedRevision(pied, 4.5, 10);

  // A header of height 0 prints nothing itself; it is there for the break on the account number,
  // whose footer leaves a gap of 3 after each account.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupHeader");
  groupe.Height = 0;
  groupe.Expression = [this] { return Compte().Compte; };
  auto& finGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRGroupFooter");
  finGroupe.Height = 3;
  groupe.FooterBand = &finGroupe;

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  Placer<TQRExpr>(detail, "QRDBTextCyc", 0, 1, 10, 8, taCentre, true).Expression = [this] { return Compte().Cycle; };
  Placer<TQRExpr>(detail, "QRDBTextCompte", 11, 1, 25, 8, taGauche, true).Expression = [this] { return Compte().Compte; };

  // One loop of notes (computed ones with their amounts, or account notes) under its heading.
  auto notes = [this, &r](bool Calcul) {
    // The suffix keeps the component names of the two loops distinct.
    const std::string suffixe = Calcul ? "NoteCalcul" : "Suspens";
    auto& boucle = r.AjouterBande<TQRLoopBand>(TQRBandType::rbSubDetail, "QRLoopBand" + suffixe);
    boucle.Height = 5;
    boucle.PrintIfEmpty = false;
    boucle.BeforePrint = [](TQRCustomBand&, bool&) {};
    // Record numbers start at 1 and the vector at 0: record 1 reads element 0. The max also brings
    // a number of 0, before the first record, to element 0. Only the lower end is held, so
    // PrintCount must never exceed the size of the list.
    const auto note = [this, Calcul, &boucle]() -> const TNoteEditionPtSuspens& {
      const auto& liste = Calcul ? Compte().Calculs : Compte().Notes;
      return liste[static_cast<size_t>(std::max(boucle.RecordNumber() - 1, 0))];
    };
    auto& titre = r.AjouterBande(TQRBandType::rbGroupHeader, Calcul ? "QRSubDetailNoteCpt" : "QRSubDetailSuspens");
    titre.Height = 5;
    boucle.HeaderBand = &titre;
    Placer<TQRLabel>(titre, "QRLabelTitre" + suffixe, 11, 1, 60, 8, taGauche, true).Caption =
        Calcul ? "Note de calcul (N)" : "Notes de comptes (N)";
    // Computed notes get a narrower text to leave room for the amount: 37 + 70 ends at 107, just
    // before the amount at 108. Account notes have no amount, and 37 + 95 ends at 132, just before
    // the category at 134.
    auto& texte = Placer<TQRExpr>(boucle, "QRMemoTexte" + suffixe, 37, 0.5, Calcul ? 70 : 95, 8);
    texte.WordWrap = true;
    texte.AutoStretch = true;
    texte.Expression = [note] { return note().Texte; };
    if (Calcul)
      Placer<TQRExpr>(boucle, "QRLabelMontant", 108, 0.5, 24, 8, taDroite).Expression = [note] { return note().Montant; };
    Placer<TQRExpr>(boucle, "QRLabelCategorie" + suffixe, 134, 0.5, 20, 8).Expression = [note] { return note().Categorie; };
    auto& etat = boucle.Ajouter<TQRImage>("QRImageEtat" + suffixe);
    etat.Left = 155, etat.Top = 0.5, etat.Width = 3.5, etat.Height = 3.5;
    Placer<TQRExpr>(boucle, "QRLabelStatut" + suffixe, 159, 0.5, 17, 7).Expression = [note] { return note().Statut; };
    auto& regle = boucle.Ajouter<TQRImage>("QRImageRegle" + suffixe);
    regle.Left = 181, regle.Top = 0.5, regle.Width = 3.5, regle.Height = 3.5;
    boucle.BeforePrint = [note, &etat, &regle](TQRCustomBand&, bool&) {
      const TNoteEditionPtSuspens& n = note();
      // A settled note (Reg) takes icon 406 whatever its other flags. Among the others Sus is
      // tested first, so a note with both Sus and Per takes 407, Per alone 408, and neither 406.
      etat.Picture = IconeTheme(n.Sus && !n.Reg ? 407 : n.Per && !n.Reg ? 408 : 406);
      // Set to empty when the note is not settled, or the picture of the preceding note would
      // remain.
      regle.Picture = n.Reg ? IconeTheme(51) : std::string();
    };
    // The total has the left edge and width of the amounts above it, so the figures line up. It is
    // read from the account, not added up by the report.
    if (Calcul) {
      auto& total = r.AjouterBande(TQRBandType::rbGroupFooter, "QRChildBandTotal");
      total.Height = 5;
      boucle.FooterBand = &total;
      Placer<TQRLabel>(total, "QRLabelTotal", 80, 0.5, 26, 8, taDroite, true).Caption = "Total :";
      Placer<TQRExpr>(total, "QRLabelMontantTotal", 108, 0.5, 24, 8, taDroite, true).Expression = [this] { return Compte().Total; };
    }
    return &boucle;
  };
  auto* calculs = notes(true);
  auto* suspens = notes(false);

  auto& gl = r.AjouterBande<TQRLoopBand>(TQRBandType::rbSubDetail, "QRLoopBandGL");
  gl.Height = 4;
  gl.PrintIfEmpty = false;
  auto& titreGL = r.AjouterBande(TQRBandType::rbGroupHeader, "QRSubDetailGrandLivre");
  titreGL.Height = 5;
  gl.HeaderBand = &titreGL;
  Placer<TQRLabel>(titreGL, "QRLabelGrandLivre", 11, 1, 40, 8, taGauche, true).Caption = "Grand Livre";
  // Same shift as for the notes: record 1 reads element 0 of the account's ledger lines.
  const auto ligne = [this, &gl]() -> const TLigneGLPtSuspens& {
    return Compte().GrandLivre[static_cast<size_t>(std::max(gl.RecordNumber() - 1, 0))];
  };
  auto& legende = Placer<TQRLabel>(gl, "QRLabelLegendeGL", 11, 0.3, 22, 7);
  Placer<TQRExpr>(gl, "QRLabelDateGL", 37, 0.3, 16, 7).Expression = [ligne] { return KELFormater::Date(ligne().Date); };
  Placer<TQRExpr>(gl, "QRLabelLibGL", 54, 0.3, 60, 7).Expression = [ligne] { return ligne().Libelle; };
  Placer<TQRExpr>(gl, "QRLabelDebitGL", 115, 0.3, 20, 7, taDroite).Expression = [ligne] { return Montant(ligne().Debit); };
  Placer<TQRExpr>(gl, "QRLabelCreditGL", 136, 0.3, 20, 7, taDroite).Expression = [ligne] { return Montant(ligne().Credit); };
  Placer<TQRExpr>(gl, "QRLabelPieceGL", 158, 0.3, 20, 7).Expression = [ligne] { return ligne().Piece; };
  Placer<TQRExpr>(gl, "QRLabelJournalGL", 180, 0.3, 10, 7).Expression = [ligne] { return ligne().Journal; };
  // The legend is printed beside the first ledger line and blanked for the next ones.
  gl.BeforePrint = [&gl, &legende](TQRCustomBand&, bool&) { legende.Caption = gl.RecordNumber() == 1 ? "GRAND LIVRE" : ""; };

  // The loops' counts follow the account being printed.
  detail.BeforePrint = [this, calculs, suspens, &gl](TQRCustomBand&, bool&) {
    // The detail band prints before its loops, which makes this the place to set their lengths. An
    // account with 2 computed notes, no account note and 5 ledger lines gives 2, 0 and 5. Left
    // unset, a loop would keep the count of the preceding account and could read past the end of
    // its list.
    const TCompteEditionPtSuspens& c = Compte();
    static_cast<TQRLoopBand*>(calculs)->PrintCount = static_cast<int>(c.Calculs.size());
    static_cast<TQRLoopBand*>(suspens)->PrintCount = static_cast<int>(c.Notes.size());
    gl.PrintCount = static_cast<int>(c.GrandLivre.size());
  };
}

// Loads the accounts for Selection, which must be set before the call. diNeant and diImprimante
// only report whether there is something to print, without message or window, and leave the
// printing to the caller. Other destinations open the modal preview or say that the list is empty.
bool TFormEditionPtSuspens::PreparerEdition(TDestinationImpression TypeLancement) {
  FComptes = LireEditionPtSuspens(Selection);
  FIndex = -1;
  const bool lignes = !FComptes.empty();
  if (TypeLancement == diNeant || TypeLancement == diImprimante) return lignes;
  if (!lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune note de compte définie comme point en suspens !", mtInformation, mbOKSeul);
    return false;
  }
  PrevisualiserModal();
  return true;
}

// The recap's "&Edition": its filters as the print's selection, previewed; the recap is no multi-window caller
// meanwhile.
void TFormRecapPtSuspens::XPBitBtnEditionClick() {
  CreerFiches().CreerFiche(VariableEditionPtSuspens);
  // The form is kept between clicks, so its selection is replaced each time by the filters now on
  // screen.
  VariableEditionPtSuspens->Selection = SelectionEditionPtSuspens(Filtre());
  // The earlier value is put back on both ways out, and the exception is passed on after that, so
  // a failed load does not leave the recap with the flag lowered.
  const bool multi = FMultiFenetrageActif;
  FMultiFenetrageActif = false;
  try {
    VariableEditionPtSuspens->PreparerEdition(diPrevu);
  } catch (...) {
    FMultiFenetrageActif = multi;
    throw;
  }
  FMultiFenetrageActif = multi;
}

TIQRAsEditionPtSuspens::TIQRAsEditionPtSuspens(std::string Lib, bool IntegrerListe) : TIQRFicheRevision(std::move(Lib), IntegrerListe) {}

// Works on a form of its own, apart from the one behind the recap's button, with the catalogue's
// selection instead of on-screen filters. The selection must be in place before the load, and
// FLignes tells whether any account came back.
void TIQRAsEditionPtSuspens::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiche->Selection = SelectionCataloguePtSuspens();
  FLignes = FFiche->PreparerEdition(diNeant);
}

}  // namespace kel
