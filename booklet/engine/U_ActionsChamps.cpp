// The field actions of the previewed tax forms (see U_ActionsChamps.h).
#include "booklet/engine/U_ActionsChamps.h"

#include <cctype>
#include <memory>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/OutilsPlaquette.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_RecupDetails.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/KELShell.h"

namespace kel {

using plaquette::Decouper;

namespace {

// Drops the closing ")" or "]" of an argument without checking which character it is, so callers
// must pass a text that really ends with it. An empty text comes back unchanged, which avoids a
// size of 0 - 1.
std::string SansDernier(const std::string& Texte) { return Texte.empty() ? Texte : Texte.substr(0, Texte.size() - 1); }

// Runs a registered command on the form; the instance, when found; null for an unknown class.
std::unique_ptr<TExecuter> Lancer(const std::string& Classe, const std::string& Parametre, IFormulaireChamps& FDP) {
  std::unique_ptr<TExecuter> commande = TExecuter::Creer(Classe);
  if (!commande) return nullptr;
  // Both parameters must be set before Executer. The instance goes back to the caller so that a
  // result left in it, such as the total Detail reads, outlives the run.
  commande->Param = Parametre;
  commande->ParamObject = &FDP;
  commande->Executer();
  return commande;
}

// Reste is the action text after "(". For "@DETAIL(ABC);Z1=TOTAL[2]" it is "ABC);Z1=TOTAL[2]": the
// first ";" separates "ABC)", whose last character is dropped, from the assignments. Later ";"
// characters stay in the assignments.
void Detail(IFormulaireChamps& FDP, IFenetreEditeurDetail& Fenetre, const std::string& Reste) {
  const size_t pv = Reste.find(';');
  const std::string code = SansDernier(Reste.substr(0, pv));
  const std::string affectations = pv == std::string::npos ? std::string() : Reste.substr(pv + 1);
  TKELTable& etat = TrouverTableEtatOuErreur(code);
  TEditeurDetail& editeur = EditeurDetail();
  const int32_t n = IndiceRepetition(code);
  const std::string chemin = CheminFichierDetail(etat.FieldByName("ETA_VRE").AsString(),
                                                 etat.FieldByName("ETA_MIL").AsBoolean(), editeur.FMillesime, n);
  // The index and the file must both be in place before the window opens, since AfficherFeuille
  // works on the shared editor and receives neither of them.
  editeur.FIndiceEtaCode = n;
  editeur.Charger(chemin);
  // The editor is shown even when there is nothing to assign. The form is touched only past this
  // line, so a false result leaves it as it was.
  if (!Fenetre.AfficherFeuille(true) || affectations.empty()) return;
  // The cut at "|" takes no account of quotes, so a quoted text cannot contain that character. It
  // may contain "=", because only the first one separates the box from its source.
  for (const std::string& affectation : Decouper(affectations, '|')) {
    const size_t egal = affectation.find('=');
    if (egal == std::string::npos) continue;
    const std::string zone = Trim(affectation.substr(0, egal));
    const std::string source = Trim(affectation.substr(egal + 1));
    if (!source.empty() && source[0] == '"') {
      std::string texte = source;
      // Removes every double quote, the inner ones included. A text does not start the form's
      // calculations, unlike the amounts below.
      std::erase(texte, '"');
      FDP.EnChaineRubrique(zone, texte);
      continue;
    }
    if (source.rfind("CALCUL[", 0) == 0) {
      // "CALCUL[" is 7 characters long: "CALCUL[TAbc]" leaves "TAbc]", then "TAbc".
      const std::string classe = Trim(SansDernier(source.substr(7)));
      std::unique_ptr<TExecuter> calcul = Lancer(classe, std::string(), FDP);
      // dynamic_cast accepts null, so an unknown class and a command that is not a
      // TCalculDetailPointDet both leave the box unchanged. The command has already run in the
      // second case.
      if (auto* total = dynamic_cast<TCalculDetailPointDet*>(calcul.get())) {
        FDP.EnDecimalRubrique(zone, total->FTotMt.EnDouble());
        FDP.LancerCalculs();
      }
      continue;
    }
    // "TOTAL[3]" becomes "3" and is read by number; "TOTAL[MONTANT]" becomes "MONTANT", which is
    // not an integer, and is summed by column. The wrapper is optional: a bare "3" gives the same
    // total.
    const std::string nom = Trim(StringReplace(StringReplace(source, "TOTAL[", "", rfReplaceAll), "]", "", rfReplaceAll));
    int32_t indice = 0;
    const Currency valeur = TryStrToInt(nom, indice) ? editeur.Total(indice) : editeur.TotalChamp(nom);
    FDP.EnDecimalRubrique(zone, valeur.EnDouble());
    // Calculations run after each amount, so the boxes that depend on it are current before the
    // next assignment is handled.
    FDP.LancerCalculs();
  }
}

}  // namespace

TKELTable& TrouverTableEtatOuErreur(const std::string& EtaCode) {
  // The reference is to the shared table itself, positioned on the row found. Read the fields
  // before anything moves that table again.
  TKELTable* table = DataModuleBDDPlaq().TrouverTableEtat(EtaCode);
  if (table == nullptr) throw EGestion(Format("Etat ayant le code \"%s\" non trouvé !", EtaCode));
  return *table;
}

void ExecuterActionChamp(IFormulaireChamps& FDP, IFenetreEditeurDetail& Fenetre, const std::string& Action,
                         int32_t Millesime, TDateTime DateFin) {
  TEditeurDetail& editeur = EditeurDetail();
  // Year and end date are stored before the verb is read, so they are kept even when the action
  // turns out to do nothing. Detail and "@LANCER" then read the year back from the same editor.
  if (Millesime > 0) editeur.FMillesime = Millesime;
  if (DateFin > 0) editeur.FDateFin = DateFin;
  const size_t ouvert = Action.find('(');
  if (ouvert == std::string::npos) return;
  const std::string verbe = Trim(Action.substr(0, ouvert));
  const std::string reste = Action.substr(ouvert + 1);
  if (verbe == "@DETAIL") {
    Detail(FDP, Fenetre, reste);
  } else if (verbe == "@AFFICHER") {
    KelMessageDlg::Afficher(SansDernier(reste), mtInformation, mbOKSeul);
  } else if (verbe == "@EXECUTER") {
    // The outer Trim matters: once ")" is gone, "TCmd[12] " must end with "]" for the second
    // SansDernier to remove the right character. The example gives class "TCmd" and parameter
    // "12".
    const std::string appel = Trim(SansDernier(reste));
    const size_t crochet = appel.find('[');
    const std::string classe = Trim(appel.substr(0, crochet));
    const std::string parametre = crochet == std::string::npos ? std::string() : Trim(SansDernier(appel.substr(crochet + 1)));
    Lancer(classe, parametre, FDP);
  } else if (verbe == "@LANCER") {
    const TParametrageCommun& p = ParametrageCommun();
    // Upper-casing comes first so that the "$" names match however they were typed. The folders
    // are inserted afterwards and keep their own case.
    std::string chemin = SansDernier(UpperCase(reste));
    chemin = StringReplace(chemin, "$MILLESIME", std::to_string(editeur.FMillesime), rfReplaceAll);
    chemin = StringReplace(chemin, "$REPETATS", p.RepEtat, rfReplaceAll);
    chemin = StringReplace(chemin, "$REPPROGS", p.RepProgramme, rfReplaceAll);
    // The path comes upper-cased: the file is found whatever the case of its name on disk.
    KELShell::Ouvrir(KELFichier::TrouverSansCasse(StringReplace(chemin, "\\", "/", rfReplaceAll)));
  }
}

void IndicerChampsRepetables(TImpressionVRE& Document, int32_t Indice) {
  // Three digits with leading zeros: index 4 gives "°004", the form of repeated codes that the
  // controls recognise.
  const std::string indice = Format("°%.3d", Indice);
  const auto indicer = [&](const std::string& Texte) { return StringReplace(Texte, "#", indice, rfReplaceAll); };
  TListeComposants& composants = Document.Composants();
  for (int i = 1; i <= composants.NbComposants(); ++i) {
    TCComposant* c = composants.LComposant(i);
    if (auto* bouton = dynamic_cast<TCBouton*>(c)) {
      // A button only has its instructions numbered and keeps its place in the list.
      bouton->Instructions = indicer(bouton->Instructions);
      continue;
    }
    auto* calcul = dynamic_cast<TCCalcul*>(c);
    const bool dyna = dynamic_cast<TCCalculDyna*>(c) != nullptr;
    // Labels and other components without a field code are left alone. What goes on is a TCCalcul
    // or a TCRubrique, and the static_cast below is valid only as long as both derive from
    // TCChampDynamique.
    if (calcul == nullptr && dynamic_cast<TCRubrique*>(c) == nullptr) continue;
    // Taken out and put back, so that the list finds the field under its new code.
    composants.Supprime(i);
    auto* champ = static_cast<TCChampDynamique*>(c);
    if (calcul != nullptr && !dyna) {
      // "[#]" is the index itself in a rule: it stays for the calculation to read.
      const std::string garde = "\x01";
      calcul->SetRegle(StringReplace(indicer(StringReplace(calcul->Regle(), "[#]", garde, rfReplaceAll)), garde, "[#]",
                                     rfReplaceAll));
    }
    champ->SetCode(indicer(champ->Code()));
    // Back at the same position, so the order of the layout is kept and the loop neither skips a
    // component nor meets one twice.
    composants.Insere(i, c);
  }
}

// Only TCXLabel components are searched; the same marker in another kind of component stays as it
// is.
void RemplacerEditeur(TImpressionVRE& Document, const std::string& Texte) {
  TListeComposants& composants = Document.Composants();
  for (int i = 1; i <= composants.NbComposants(); ++i)
    if (auto* label = dynamic_cast<TCXLabel*>(composants.LComposant(i)); label != nullptr &&
                                                                         label->Caption.find("#EDITEUR") != std::string::npos)
      label->Caption = StringReplace(label->Caption, "#EDITEUR", Texte, rfReplaceAll);
}

}  // namespace kel
