// The launchers of the review notes' editor windows (see AppelEditeurDestNote.h).
#include "revision/qt/AppelEditeurDestNote.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <typeinfo>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/NotesRevision.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/SelectionChampDyna.h"

namespace kel {

namespace {

const char* const PrefixeFenetre = "FormEditeurRTFEtendu";
const char* const SeparateurExercice = "_SEPW_";
const char* const Espace = "_ESPW_";

// The firm's side of a recipient (DESTINATAIRE_NOTE of the accounting commons).
struct TDestinataire {
  std::string Libelle, Modele;
  bool AlimAuto = false, AlimCalc = false;
};

// A commons not yet updated may lack the model column, the delivered one lacks the automatic feeding flag and keeps
// the computed notes' flag as text: each column is read when it is there.
TDestinataire LireDestinataire(const std::string& Code) {
  TParams p;
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Code));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", TKELQuery::SubstituerParametres("SELECT * FROM DESTINATAIRE_NOTE WHERE DN_CODE = :C", p));
  TDestinataire d;
  if (q->Eof()) return d;
  const auto texte = [&q](const char* Nom) {
    TField* f = q->FindField(Nom);
    return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
  };
  const auto booleen = [&q, &texte](const char* Nom) {
    TField* f = q->FindField(Nom);
    if (f == nullptr || f->IsNull()) return false;
    if (f->DataType() == ftBoolean) return f->AsBoolean();
    const std::string t = UpperCase(texte(Nom));
    return t == "TRUE" || t == "VRAI" || t == "1" || t == "-1";
  };
  d.Libelle = texte("DN_LIB");
  d.Modele = texte("DN_MODEL");
  d.AlimAuto = booleen("DN_ALIM_AUTO");
  d.AlimCalc = booleen("DN_ALIM_CALC");
  return d;
}

// Inserts an RTF text (or a plain one) at the cursor.
void InsererRTF(QTextCursor& Curseur, const std::string& Texte) {
  QTextDocument source;
  ChargerTexteRTFQt(source, Texte);
  Curseur.insertFragment(QTextDocumentFragment(&source));
}

std::string Periode(TDateTime Debut, TDateTime Fin) { return "(" + DateToStr(Debut) + " - " + DateToStr(Fin) + ")"; }

}  // namespace

std::string NomFenetreNoteDestinataire(const std::string& Destinataire, int Exercice) {
  return StringReplace(Format("%s%s%s%d", PrefixeFenetre, Destinataire, SeparateurExercice, Exercice), " ", Espace,
                       rfReplaceAll);
}

bool LireNomFenetreNoteDestinataire(const std::string& Nom, std::string& Destinataire, std::string& Exercice) {
  const std::string prefixe = PrefixeFenetre;
  if (Nom.compare(0, prefixe.size(), prefixe) != 0) return false;
  const std::string reste = Nom.substr(prefixe.size());
  const std::string::size_type sep = reste.rfind(SeparateurExercice);
  if (sep == std::string::npos) return false;
  Destinataire = StringReplace(reste.substr(0, sep), Espace, " ", rfReplaceAll);
  Exercice = reste.substr(sep + std::string(SeparateurExercice).size());
  return true;
}

void TOutilsEditeurRTFGR::Executer(TFormEditeurRTFEtendu& Sender) {
  if (KelMessageDlg::Afficher(Format("Voulez-vous insérer le modèle \"%s\" au début de ce document ?", FichierModele),
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  QTextCursor c(Sender.WPRichText->document());
  c.movePosition(QTextCursor::Start);
  c.insertBlock();
  c.movePosition(QTextCursor::Start);
  InsererRTF(c, TexteModele);
}

std::string TOutilsEditeurRTFTraiterCommentaire::TraiterCommentaire(QTextEdit& RichText, int Position,
                                                                    const std::string& Code) {
  const std::string::size_type pv = Code.find(';');
  if (Code.substr(0, pv) != "BALANCE") return ValeurChampDynamique(Code);
  const std::string reste = pv == std::string::npos ? std::string() : Code.substr(pv + 1);
  const std::string::size_type dp = reste.find(':');
  const std::string premier = reste.substr(0, dp);
  std::string dernier = dp == std::string::npos ? std::string() : StringReplace(reste.substr(dp + 1), "..", "", rfReplaceAll);
  if (premier.empty() || dernier.empty()) return "#REF";
  if (dernier.size() < 12) dernier.append(12 - dernier.size(), 'Z');
  // The bounds go in as literals of the data layer, quoted and escaped.
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT BALANCE.CPT_CODE As Compte, COMPTE.CPT_LIB As Intitulé, BALANCE.BAL_DEB_N As Débit, "
             "BALANCE.BAL_CRE_N As Crédit, BALANCE.BAL_DEB_NP1 As [Débit N+1], BALANCE.BAL_CRE_NP1 As [Crédit N+1] "
             "FROM COMPTE INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE ((BALANCE.CPT_CODE >= %s) AND "
             "(BALANCE.CPT_CODE <= %s)) ORDER BY BALANCE.CPT_CODE ",
             sql.Texte(premier), sql.Texte(dernier)));
  QTextCursor c(RichText.document()->findBlockByNumber(std::max(0, Position - 1)));
  RichText.setTextCursor(c);
  InsererRequeteTableau(RichText, *q, false);
  return std::string();
}

TAppelEditeurDestNote::TAppelEditeurDestNote() = default;
TAppelEditeurDestNote::~TAppelEditeurDestNote() = default;

// Write-back of a recipient's note of N or N+1 when its window closes. A note shown as it was read is left as
// stored, and an editor left empty over no stored note writes nothing.
void TAppelEditeurDestNote::EcrireNoteALaFermeture(TFormEditeurRTFEtendu& Fiche) {
  std::string code, exercice;
  if (!LireNomFenetreNoteDestinataire(Fiche.objectName().toStdString(), code, exercice)) return;
  if (exercice != "0" && exercice != "10") return;
  const int e = exercice == "0" ? ExerciceNoteN : ExerciceNoteNP1;
  const auto lue = FNotesLues.find(Fiche.objectName().toStdString());
  if (Fiche.EstVide()) {
    if (lue != FNotesLues.end()) EnregistrerNoteDestinataire(code, e, std::string());
  } else if (Fiche.TexteRTFCorrecte && (lue == FNotesLues.end() || Fiche.TexteRTF() != lue->second)) {
    EnregistrerNoteDestinataire(code, e, Fiche.TexteRTF());
  }
}

TFormEditeurRTFEtendu& TAppelEditeurDestNote::Fiche(const std::string& Nom) {
  for (const std::unique_ptr<TFormEditeurRTFEtendu>& f : FListeFiches)
    if (f->objectName().toStdString() == Nom) return *f;
  auto f = std::make_unique<TFormEditeurRTFEtendu>();
  f->SurFermetureFenetre = [this](TFormEditeurRTFEtendu& F) { EcrireNoteALaFermeture(F); };
  f->setObjectName(QString::fromStdString(Nom));
  FListeFiches.push_back(std::move(f));
  return *FListeFiches.back();
}

void TAppelEditeurDestNote::AuPremierPlan() {
  for (const std::unique_ptr<TFormEditeurRTFEtendu>& f : FListeFiches)
    if (f->isVisible()) f->raise();
}

void TAppelEditeurDestNote::AppelerEditeurRTF(const std::string& DnCode, const std::string& Texte, int Exercice,
                                              bool CopierClipBoard) {
  TFormEditeurRTFEtendu& f = Fiche(NomFenetreNoteDestinataire(DnCode, Exercice));
  if (f.isVisible()) {
    AuPremierPlan();
    f.show();
    f.activateWindow();
    return;
  }
  const TDestinataire d = LireDestinataire(DnCode);
  auto* modele = new TOutilsEditeurRTFGR;
  modele->FichierModele = d.Modele;
  const bool modeleExiste = !d.Modele.empty() && KELFichier::Existe(d.Modele);
  if (modeleExiste) modele->TexteModele = KELMemo::Formater(KELFichier::LireFichier(d.Modele));
  const std::string stocke = KELMemo::Formater(LireNoteDestinataire(DnCode, Exercice));
  f.AfficherNoteAuto = NotesSyntheseAutoActive() && d.AlimAuto;
  f.CodeDestinataire = DnCode;
  f.ParamNoteCalcul = d.AlimCalc;
  f.ExerciceAfficher = Exercice;
  f.TableNOTECYCLE = DataModuleBDDCompta().TableNOTES_CYCLE();
  f.TableCYCLE = DataModuleBDDCompta().TableCYCLE();
  std::unique_ptr<TOutilsEditeurRTF> garde(modele);
  if (!ExerciceNoteModifiable(Exercice)) {
    f.setWindowTitle(QString::fromStdString(Format("%s. Note N-%d.", d.Libelle, Exercice)));
    f.ModeUtilisation = TModeUtilisation::tmuVisuSeul;
    f.SetTexteRTF(stocke);
  } else {
    f.setWindowTitle(QString::fromStdString(Exercice == ExerciceNoteN ? d.Libelle : Format("%s. Note N+1.", d.Libelle)));
    f.ModeUtilisation = TModeUtilisation::tmuSansFichier;
    FNotesLues.erase(f.objectName().toStdString());
    if (!stocke.empty()) {
      f.SetTexteRTF(stocke);
      FNotesLues[f.objectName().toStdString()] = f.TexteRTF();
    } else if (d.Modele.empty()) {
      f.SetTexteRTF(std::string());
    } else if (modeleExiste) {
      f.SetTexteRTF(modele->TexteModele);
    } else {
      f.SetTexteRTF(std::string());
      if (KelMessageDlg::Afficher(
              Format("Le fichier de modèle de note \"%s\" n'existe pas. \r\nVoulez-vous continuer ?", d.Modele),
              mtConfirmation, mbYesNo) != mrYes)
        return;
    }
    if (modeleExiste) {
      modele->Libelle = Format("Insérer le modèle \"%s\"", d.Modele);
      f.AjouterOutil(garde.release());
    }
  }
  if (!Texte.empty()) f.SetTexteRTF(Texte);
  if (CopierClipBoard) {
    f.WPRichText->moveCursor(QTextCursor::End);
    f.WPRichText->paste();
  }
  f.SurCodeCommentaire = [this](QTextEdit& R, int P, const std::string& C) { return OutilCommentaire.TraiterCommentaire(R, P, C); };
  f.AjouterOutil(new TOutilSelectionChampDyna);
  AuPremierPlan();
  f.setModal(false);
  f.show();
}

void TAppelEditeurDestNote::AppelerEditeurRTFNoteCycle(const std::string& Cycle, int Exercice, bool Multifenetrable) {
  TFormEditeurRTFEtendu& f = Fiche(std::string(PrefixeFenetre) + "_" + Cycle);
  if (f.isVisible()) {
    AuPremierPlan();
    f.ChargerNoteCycle(Exercice, Cycle);
    f.update();
    return;
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  f.AfficherNoteAuto = false;
  f.CycleEnCours = Cycle;
  f.ExerciceAfficher = Exercice;
  f.FonctionRSUPAutoriser = AutoriserFonctionDossier(CodeCollaborateur(), "RSUP", CodeDossierEnCours());
  f.TableNOTECYCLE = compta.TableNOTES_CYCLE();
  f.TableCYCLE = compta.TableCYCLE();
  f.TableCYCLE_VAL_SURV = compta.TableCYCLE_VAL_SURV();
  f.AfficherNoteCycle = true;
  f.ComboBoxExercices->clear();
  f.ComboBoxExercices->addItem(QString::fromStdString("N " + Periode(DebutExercice(), FinExercice())));
  f.ComboBoxExercices->addItem(QString::fromStdString("N+1 " + Periode(DebutExerciceNPlus(1), FinExerciceNPlus(1))));
  for (int i = 1; i <= 9 && DebutExerciceNMoins(i) > 0; ++i)
    f.ComboBoxExercices->addItem(
        QString::fromStdString(Format("N-%d ", i) + Periode(DebutExerciceNMoins(i), FinExerciceNMoins(i))));
  const int entree = Exercice == ExerciceNoteNP1 ? 1 : Exercice == ExerciceNoteN ? 0 : Exercice + 1;
  f.ComboBoxExercices->setCurrentIndex(std::min(entree, f.ComboBoxExercices->count() - 1));
  if (!ExerciceNoteModifiable(Exercice)) {
    f.LabelAttention->setText(QString::fromUtf8("Attention les années antérieures ne sont pas modifiables"));
    f.setWindowTitle(QString::fromStdString(Format("Note de cycle (N-%d)", Exercice)));
    f.ModeUtilisation = TModeUtilisation::tmuVisuSeul;
  } else {
    f.setWindowTitle(Exercice == ExerciceNoteN ? QStringLiteral("Note de Cycle (N)") : QStringLiteral("Note de cycle (N+1)"));
    f.ModeUtilisation = TModeUtilisation::tmuSansFichier;
    f.LabelAttention->clear();
    f.AjouterOutil(new TOutilSelectionChampDyna);
  }
  f.ChargerNoteCycle(Exercice, Cycle);
  f.SurCodeCommentaire = [this](QTextEdit& R, int P, const std::string& C) { return OutilCommentaire.TraiterCommentaire(R, P, C); };
  AuPremierPlan();
  if (Multifenetrable) {
    f.setModal(false);
    f.show();
  } else {
    ExecuterModal(f);
  }
}

void TAppelEditeurDestNote::FermetureFiches() {
  for (const std::unique_ptr<TFormEditeurRTFEtendu>& f : FListeFiches)
    if (f->isVisible()) f->close();
}

void TAppelEditeurDestNote::LiberationFiches() {
  FermetureFiches();
  FListeFiches.clear();
}

TAppelEditeurDestNote& AppelEditeurDestNote() {
  static TAppelEditeurDestNote* const instance = new TAppelEditeurDestNote;
  return *instance;
}

void AppelerEditeurNote(const std::string& DnCode, const std::string& Texte, int Exercice, bool CopierClipBoard) {
  AppelEditeurDestNote().AppelerEditeurRTF(DnCode, Texte, Exercice, CopierClipBoard);
}

void AppelerEditeurNoteCycle(const std::string& Cycle, int Exercice, bool Multifenetrable) {
  AppelEditeurDestNote().AppelerEditeurRTFNoteCycle(Cycle, Exercice, Multifenetrable);
}

std::string NoteDestinataireAvecSynthese(const std::string& DnCode, const std::string& NoteN) {
  const TDestinataire d = LireDestinataire(DnCode);
  if (!d.AlimAuto || !NotesSyntheseAutoActive()) return NoteN;
  TFormEditeurRTFEtendu f;
  f.TableCYCLE = DataModuleBDDCompta().TableCYCLE();
  f.TableNOTECYCLE = DataModuleBDDCompta().TableNOTES_CYCLE();
  f.ParamNoteCalcul = d.AlimCalc;
  f.ExerciceAfficher = ExerciceNoteN;
  f.CodeDestinataire = DnCode;
  f.WPRichTextAuto->clear();
  try {
    f.SetTexteRTF(KELMemo::Formater(NoteN));
  } catch (const std::exception&) {
    // A note kept as plain text is printed as it is.
    f.WPRichText->setPlainText(QString::fromStdString(NoteN));
  }
  f.ChargerNotesAuto();
  return f.ChargerNoteAutoWPRichtText();
}

void AfficherTexteRTF(const std::string& Texte) {
  TFormEditeurRTFEtendu f(QApplication::activeWindow());
  f.ModeUtilisation = TModeUtilisation::tmuVisuSeul;
  f.SetTexteRTF(Texte);
  ExecuterModal(f);
}

int NbEditeursRTFVisibles() { return TFormEditeurRTFEtendu::NombreEditeursVisibles(); }

}  // namespace kel
