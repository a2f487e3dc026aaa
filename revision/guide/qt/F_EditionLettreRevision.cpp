// The summary notes print and its registered edition (see F_EditionLettreRevision.h).
#include "revision/guide/qt/F_EditionLettreRevision.h"

#include <QTextEdit>

#include <algorithm>
#include <exception>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "reports/U_QRRichText.h"
#include "reports/qt/ImpressionVREQt.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/OutilsEditeurRTF.h"

namespace kel {

namespace {

// Builds the printable notes, one per selected recipient, and feeds them to the report.
// TIQRLettreRevision::Preparer splits its parameter into codes, loads the firm's recipients and
// calls ActiverEdition, which fills FNotes with code and expanded text pairs. The report callbacks
// set in the constructor then walk FNotes through the shared FIndex, so the notes must be loaded
// before the report runs.
bool Contient(const std::vector<std::string>& Liste, const std::string& Code) {
  return std::find(Liste.begin(), Liste.end(), Code) != Liste.end();
}

// The note with its comment codes replaced, when it has visible text; as it is otherwise or when it does not read.
std::string NoteTraitee(const std::string& Note) {
  // A whole editor is used, not a bare document, because the code replacement below works on a
  // QTextEdit.
  QTextEdit edition;
  try {
    ChargerTexteRTFQt(*edition.document(), Note);
  } catch (const std::exception&) {
    edition.setPlainText(QString::fromStdString(Note));
  }
  // A note with nothing visible goes back untouched, so it is not rewritten as an empty rich text
  // document.
  if (edition.toPlainText().trimmed().isEmpty()) return Note;
  RemplacerCodesCommentaire(edition, [](QTextEdit& R, int P, const std::string& C) {
    return AppelEditeurDestNote().OutilCommentaire.TraiterCommentaire(R, P, C);
  });
  return TexteRTFDeQt(*edition.document());
}

}  // namespace

TFormEditionLettreRevision::TFormEditionLettreRevision(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionLettreRevision");
  FctCode = "CENT";
  TQuickRep& r = QuickRepLettre;
  r.Name = "QuickRepLettreRevision";
  r.ReportTitle = "Notes de synthèse";
  r.PrintIfEmpty = false;
  // Starting before the first row lets the same report run again, a preview and then a print for
  // example, over the same notes.
  r.BeforePrint = [this](TQuickRep&) { FIndex = -1; };
  // The index moves before it is tested: with two notes the calls give 0 and 1 with Encore true,
  // then 2 with Encore false, which ends the report.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FNotes.size();
  };
  // One recipient a page, its code at the top of each page its note goes on to.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupDnCode");
  groupe.Height = 7;
  groupe.ForceNewPage = true;
  groupe.ReprintOnNewPage = true;
  // A change of this value starts a new group. The range test gives an empty text when FIndex
  // stands before the first note or past the last.
  groupe.Expression = [this] {
    return FIndex >= 0 && static_cast<size_t>(FIndex) < FNotes.size() ? FNotes[static_cast<size_t>(FIndex)].first : std::string();
  };
  auto& code = groupe.Ajouter<TQRLabel>("QRLabelDnCode");
  code.Left = 0, code.Top = 0.5, code.Width = 190, code.Height = 5;
  code.Font.Taille = 10;
  code.Font.Style = fsGras;
  groupe.BeforePrint = [this, &code](TQRCustomBand&, bool& Imprimer) {
    Imprimer = FIndex >= 0 && static_cast<size_t>(FIndex) < FNotes.size();
    if (Imprimer) code.Caption = FNotes[static_cast<size_t>(FIndex)].first;
  };
  auto* detail = &r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail->Height = 6;
  auto& memo = detail->Ajouter<TQRRichText>("QRRichTextNote");
  memo.Left = 0, memo.Top = 0.5, memo.Width = 190, memo.Height = 5;
  memo.Font.Taille = 9;
  memo.Texte = [this] {
    return FIndex >= 0 && static_cast<size_t>(FIndex) < FNotes.size() ? FNotes[static_cast<size_t>(FIndex)].second : std::string();
  };
  detail->BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = FIndex >= 0 && static_cast<size_t>(FIndex) < FNotes.size();
  };
  DefinirQuickRep(QuickRepLettre);
}

TFormEditionLettreRevision::~TFormEditionLettreRevision() = default;

void TFormEditionLettreRevision::ChargerLstDestCommun(std::vector<std::string>& Liste) {
  Liste.clear();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DN_CODE FROM DESTINATAIRE_NOTE ORDER BY DN_CODE");
       !q->Eof(); q->Next())
    Liste.push_back(Trim(q->FieldByName("DN_CODE").AsString()));
}

bool TFormEditionLettreRevision::ActiverEdition() {
  FNotes.clear();
  FIndex = -1;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT DN_CODE, DN_N FROM DESTINATAIRE_NOTE WHERE (DN_N <> \"\") AND (DN_N <> NULL) ORDER BY DN_CODE");
       !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName("DN_CODE").AsString());
    // A note is kept when its code is both in the firm's list and in the selection, so LstDest and
    // FLstSelDest must be filled before this call.
    if (!Contient(LstDest, code) || !Contient(FLstSelDest, code)) continue;
    FNotes.emplace_back(code, NoteTraitee(NoteDestinataireAvecSynthese(code, q->FieldByName("DN_N").AsString())));
  }
  return !FNotes.empty();
}

TIQRLettreRevision::TIQRLettreRevision(std::string Lib, bool IntegrerListe) : TIQRFicheRevision(std::move(Lib), IntegrerListe) {}

// Turns the parameter into the selection, then loads the notes. For "A\nB" the loop takes "A" up
// to position 1, restarts at 2, takes "B" up to the end at 3, and stops with debut at 4. Blank
// lines are dropped.
void TIQRLettreRevision::Preparer() {
  FFiches.CreerFiche(FFiche);
  FFiche->FLstSelDest.clear();
  std::string::size_type debut = 0;
  const std::string& p = Param();
  while (debut <= p.size()) {
    std::string::size_type fin = p.find('\n', debut);
    if (fin == std::string::npos) fin = p.size();
    const std::string code = Trim(p.substr(debut, fin - debut));
    if (!code.empty()) FFiche->FLstSelDest.push_back(code);
    debut = fin + 1;
  }
  TFormEditionLettreRevision::ChargerLstDestCommun(FFiche->LstDest);
  // No code given means the whole firm list, which is why that list is loaded first.
  if (FFiche->FLstSelDest.empty()) FFiche->FLstSelDest = FFiche->LstDest;
  FLignes = FFiche->ActiverEdition();
}

}  // namespace kel
