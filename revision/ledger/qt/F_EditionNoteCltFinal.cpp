// The print of the client notes (see F_EditionNoteCltFinal.h).
#include "revision/ledger/qt/F_EditionNoteCltFinal.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QRPlacement.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "revision/qt/BandesRevision.h"

namespace kel {

namespace {

// One text for the window, the report, the page heading and the "TITRE" value, so they cannot
// drift apart.
constexpr const char* TitreNotesClient = "Edition des notes client";

// Takes Gras before Alignement, the reverse of qr::Placer, so that left-aligned controls can leave
// the alignment out.
template <typename T>
T& PlacerNoteClient(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur, bool Gras,
                    TAlignementTexte Alignement = taGauche) {
  return qr::Placer<T>(Bande, Nom, Gauche, Haut, Largeur, Alignement, Gras);
}

}  // namespace

TFormEditionNoteCltFinal::TFormEditionNoteCltFinal(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionNoteCltFinal");
  setWindowTitle(QString::fromUtf8(TitreNotesClient));
  Construire();
  DefinirQuickRep(QuickRepNoteCltFinal);
}

TFormEditionNoteCltFinal::~TFormEditionNoteCltFinal() = default;

// Clamps the index to the lines read: with three lines, -1 gives the first, 1 the second and 5 the
// last. The negative case is tested first because the cast would make it a huge number and return
// the last line. Null means that there are no lines, and each caller tests for it.
const TLigneNoteClient* TFormEditionNoteCltFinal::Ligne() const {
  if (FLignes.empty()) return nullptr;
  if (FIndex < 0) return &FLignes.front();
  return &FLignes[std::min(static_cast<size_t>(FIndex), FLignes.size() - 1)];
}

// Runs once, from the constructor, before any line is read. The expressions therefore hold no
// data: each calls Ligne() when evaluated and gives an empty text when there is no line.
void TFormEditionNoteCltFinal::Construire() {
  TQuickRep& r = QuickRepNoteCltFinal;
  PreparerRapportLignesRevision(r, "QuickRepNoteCltFinal", TitreNotesClient, FIndex, FDossier, FCabinet,
                                [this] { return FLignes.size(); });

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 30;
  PlacerNoteClient<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, true, taCentre).Caption = TitreNotesClient;
  FDossier = &PlacerNoteClient<TQRLabel>(entete, "QRLabelDossier", 0, 10, 190, false);
  PlacerNoteClient<TQRLabel>(entete, "QRLabelCompte", 0, 24, 25, true).Caption = "N° Compte";
  PlacerNoteClient<TQRLabel>(entete, "QRLabelLibelle", 26, 24, 60, true).Caption = "Libellé du compte";
  PlacerNoteClient<TQRLabel>(entete, "QRLabelNote", 87, 24, 103, true).Caption = "Note";

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  PagePiedRevision(pied, 0, 30, 5, false);
  DatePiedRevision(pied, 70, 25, 5);
  HeurePiedRevision(pied, 96, 22, 5);
  FCabinet = &PlacerNoteClient<TQRLabel>(pied, "QRLabelCabinet", 120, 2, 70, false, taDroite);

  // Groups the lines by account. The header has no height and the footer holds no control, so the
  // group shows only as a gap of 4 after an account.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupe.Height = 0;
  groupe.Expression = [this] {
    const TLigneNoteClient* l = Ligne();
    return l == nullptr ? std::string() : l->Compte;
  };
  auto& finGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandFinCompte");
  finGroupe.Height = 4;
  groupe.FooterBand = &finGroupe;

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& compte = PlacerNoteClient<TQRExpr>(detail, "QRDBTextCompte", 0, 0, 25, false);
  compte.Expression = [this] {
    const TLigneNoteClient* l = Ligne();
    return l == nullptr ? std::string() : l->Compte;
  };
  auto& libelle = PlacerNoteClient<TQRExpr>(detail, "QRDBTextLibelle", 26, 0, 60, false);
  libelle.Expression = [this] {
    const TLigneNoteClient* l = Ligne();
    return l == nullptr ? std::string() : l->Libelle;
  };
  auto& note = PlacerNoteClient<TQRExpr>(detail, "QRMemoNote", 87, 0, 103, false);
  // Notes vary in length: the text wraps within the column's 103 and the control may grow beyond
  // the band's height of 5.
  note.WordWrap = true;
  note.AutoStretch = true;
  note.Expression = [this] {
    const TLigneNoteClient* l = Ligne();
    if (l == nullptr) return std::string();
    std::string texte = KELMemo::Formater(l->Note);
    // Each pass shortens the text by one character, so the loop ends: "a\r\nb" becomes "a\nb". A
    // "\r" or "\n" on its own is left alone.
    for (size_t p; (p = texte.find("\r\n")) != std::string::npos;) texte.replace(p, 2, "\n");
    return texte;
  };
}

// FiltreCompte must be set beforehand. The index goes back to -1, before the first line, so a
// second print does not start where the last one stopped.
bool TFormEditionNoteCltFinal::Selectionner() {
  FLignes = LireNotesClientAEditer(FiltreCompte);
  FIndex = -1;
  return !FLignes.empty();
}

bool TFormEditionNoteCltFinal::LancerEdition(TImpresPrevue ImpresPrevue) {
  MasqueDocument().AjouterCodeValeur("TITRE", TitreNotesClient);
  // Kept in a variable because FLignes is emptied before the return, and the caller still needs to
  // know whether there was anything to print.
  const bool lignes = Selectionner();
  if (lignes) {
    if (ImpresPrevue == ipImpres) {
      TMultiQuickRep multi;
      multi.ListeQuickReports = {&QuickRepNoteCltFinal};
      multi.Imprimer();
    } else {
      // The preview has to be over when this returns: the lines it draws from are cleared just
      // below.
      PrevisualiserModal();
    }
  } else {
    KelMessageDlg::Afficher("Note client : il n'y a aucune donnée à éditer !", mtInformation, mbOKSeul);
  }
  FLignes.clear();
  return lignes;
}

}  // namespace kel
