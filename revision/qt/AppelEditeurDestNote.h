// The launchers of the review notes' editor windows (ui/qt/editeur/EditeurRTFEtendu.h): one window per
// recipient and exercise ("FormEditeurRTFEtendu" + code + "_SEPW_" + exercise, every blank of the name written
// "_ESPW_"), and one per cycle ("FormEditeurRTFEtendu_" + cycle), several open side by side and reused once
// closed. A recipient's note of N or N+1 is written back to the dossier's DESTINATAIRE_NOTE when its window
// closes, unless it shows the stored note as it was read (the editor's own rich text would otherwise replace the
// stored one on a mere reading); a past exercise is only shown. The editor's two tools: the recipient's model document put at the
// start of the note, and the comment codes ("BALANCE;first:last" an extract of the trial balance, any other
// code the dynamic field of that name). Main thread, dossier open.
#pragma once

#include <QTextEdit>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/qt/editeur/EditeurRTFEtendu.h"

namespace kel {

// The window name of a recipient's note, and the code and exercise text a name gives back (none for a name of
// another form).
std::string NomFenetreNoteDestinataire(const std::string& Destinataire, int Exercice);
bool LireNomFenetreNoteDestinataire(const std::string& Nom, std::string& Destinataire, std::string& Exercice);

// "Insérer le modèle "%s"": asks "Voulez-vous insérer le modèle "%s" au début de ce document ?" and on Yes puts
// the model's text before the document's.
class TOutilsEditeurRTFGR : public TOutilsEditeurRTF {
public:
  std::string FichierModele;
  std::string TexteModele;
  void Executer(TFormEditeurRTFEtendu& Sender) override;
};

class TOutilsEditeurRTFTraiterCommentaire {
public:
  // "BALANCE;401:409..": the accounts from 401 to "409ZZZZZZZZZ" with their labels and N, N+1 debits and
  // credits inserted at the line Position as a table, the code replaced by nothing; "#REF" without both
  // accounts. Any other code: the value of the dynamic field of that name.
  std::string TraiterCommentaire(QTextEdit& RichText, int Position, const std::string& Code);
};

class TAppelEditeurDestNote {
public:
  TAppelEditeurDestNote();
  ~TAppelEditeurDestNote();

  // Opens the recipient's note of the exercise (0 N, 1 to 9 N-1 to N-9 read-only, 10 N+1); Texte, when given,
  // becomes the whole note shown; CopierClipBoard pastes the clipboard at its end.
  void AppelerEditeurRTF(const std::string& DnCode, const std::string& Texte, int Exercice, bool CopierClipBoard);
  // Opens the cycle's note of the exercise: modeless when Multifenetrable, modal otherwise.
  void AppelerEditeurRTFNoteCycle(const std::string& Cycle, int Exercice, bool Multifenetrable);
  // Closes every visible window of the list.
  void FermetureFiches();
  // Closes and frees them all.
  void LiberationFiches();

  const std::vector<std::unique_ptr<TFormEditeurRTFEtendu>>& ListeFiches() const { return FListeFiches; }
  TOutilsEditeurRTFTraiterCommentaire OutilCommentaire;

private:
  TFormEditeurRTFEtendu& Fiche(const std::string& Nom);
  void AuPremierPlan();
  void EcrireNoteALaFermeture(TFormEditeurRTFEtendu& Fiche);
  std::vector<std::unique_ptr<TFormEditeurRTFEtendu>> FListeFiches;
  // By window name: the editor's text right after it read a recipient's stored note (none when nothing was stored).
  std::map<std::string, std::string> FNotesLues;
};

// The shared launcher, created on first use.
TAppelEditeurDestNote& AppelEditeurDestNote();
void AppelerEditeurNote(const std::string& DnCode, const std::string& Texte, int Exercice, bool CopierClipBoard = false);
void AppelerEditeurNoteCycle(const std::string& Cycle, int Exercice, bool Multifenetrable);
// A recipient's note of N as its print shows it: preceded by its automatic synthesis when the recipient is fed
// automatically (DN_ALIM_AUTO) and the dossier's automatic summary notes are on; as stored otherwise.
std::string NoteDestinataireAvecSynthese(const std::string& DnCode, const std::string& NoteN);
// Shows a rich text read-only in an editor window, modally.
void AfficherTexteRTF(const std::string& Texte);
// The visible windows of exactly the editor's class.
int NbEditeursRTFVisibles();

}  // namespace kel
