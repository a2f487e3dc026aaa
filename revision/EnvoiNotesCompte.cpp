// Sending an account's notes to a recipient's or a cycle's note (see EnvoiNotesCompte.h).
#include "revision/EnvoiNotesCompte.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/NotesRevision.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/DocumentRTF.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Builds the rich text that adds an account's notes to a recipient's or a cycle's note. The
// heading takes its balance from LigneBalance, ComposerEnvoiNotes appends heading and notes to the
// existing document, and the paragraphs go through Ajouter. The recipient functions only return
// the new text, whereas EnvoyerNotesVersCycle also stores it in the cycle table. Both sending
// functions check the exercise before reading the note.
struct TLigneBalance {
  bool Trouvee = false;
  std::string Cycle;
  long double Solde = 0;
};

TLigneBalance LigneBalance(const std::string& Compte) {
  TParams p;
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", TKELQuery::SubstituerParametres(
                         "SELECT CYC_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV FROM BALANCE WHERE CPT_CODE = :C", p));
  TLigneBalance l;
  // Without a balance row the defaults stand: Trouvee false, no cycle and a balance of zero.
  if (q->Eof()) return l;
  l.Trouvee = true;
  l.Cycle = q->FieldByName("CYC_CODE").IsNull() ? std::string() : Trim(q->FieldByName("CYC_CODE").AsString());
  // A null amount counts as zero, so a row with only one side filled still gives a balance.
  const auto montant = [&q](const char* Nom) {
    return q->FieldByName(Nom).IsNull() ? 0.0L : static_cast<long double>(q->FieldByName(Nom).AsFloat());
  };
  // Debit less credit: a debit of 0 and a credit of 1200 give -1200, so a credit balance is
  // negative.
  l.Solde = montant("BAL_DEB_N_REV") - montant("BAL_CRE_N_REV");
  return l;
}

TParagrapheRTF Paragraphe(const std::string& Texte, bool Gras) {
  TParagrapheRTF p;
  // An empty text gives a paragraph without segment, which is how the blank lines are made.
  if (!Texte.empty()) {
    TSegmentRTF s;
    s.Texte = Texte;
    s.Format.Gras = Gras;
    p.Segments.push_back(std::move(s));
  }
  return p;
}

void Ajouter(TDocumentRTF& Document, const std::string& Texte, bool Gras) {
  TBlocRTF b;
  b.Paragraphe = Paragraphe(Texte, Gras);
  Document.Blocs.push_back(std::move(b));
}

// One paragraph per line of a plain text.
void AjouterLignes(TDocumentRTF& Document, const std::string& Texte, bool Gras) {
  std::string t;
  for (std::size_t i = 0; i < Texte.size(); ++i) {
    if (Texte[i] == '\r' || Texte[i] == '\n') {
      // A CR LF pair counts as one break; skipping the LF here avoids a blank paragraph between
      // the two lines.
      if (Texte[i] == '\r' && i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
      Ajouter(Document, t, Gras);
      t.clear();
    } else {
      t += Texte[i];
    }
  }
  // The last line has no break after it, so it is added here. An empty text therefore gives one
  // empty paragraph, and a text ending with a break gives an empty last one.
  Ajouter(Document, t, Gras);
}

void VerifierExercice(int Exercice, const char* Message) {
  if (!ExerciceNoteModifiable(Exercice)) throw EGestion(Message);
}

}  // namespace

std::string CycleCompte(const std::string& Compte) { return LigneBalance(Compte).Cycle; }

std::string EnteteEnvoiNotes(const std::string& Compte) {
  char solde[64];
  std::snprintf(solde, sizeof solde, "%.2Lf", LigneBalance(Compte).Solde);
  // Written as the program writes decimals (the decimal comma of the French settings).
  std::string montant = solde;
  // With a comma as separator, "-1200.00" becomes "-1200,00".
  std::replace(montant.begin(), montant.end(), '.', FormatSettings().DecimalSeparator);
  return Compte + ": " + LibelleCompte(Compte) + " (" + montant + "€ - " + FormatDateTime("dd/mm/yyyy", DateRevision()) +
         ")";
}

std::string ComposerEnvoiNotes(const std::string& Existant, const std::string& Entete,
                               const std::vector<std::pair<std::string, std::string>>& Notes) {
  // An empty note starts a new document instead of going through the reader; the blank paragraph
  // below is added in both cases.
  TDocumentRTF document = Existant.empty() ? TDocumentRTF() : LireDocumentRTF(Existant);
  Ajouter(document, std::string(), false);
  Ajouter(document, Entete, true);
  Ajouter(document, std::string(), false);
  for (const auto& [statut, texte] : Notes) {
    Ajouter(document, statut, true);
    AjouterLignes(document, texte, false);
    Ajouter(document, std::string(), false);
  }
  return EcrireDocumentRTF(document);
}

std::string ComposerEnvoiDestinataire(const std::string& Destinataire, int Exercice, const std::string& Compte,
                                      const std::vector<std::pair<std::string, std::string>>& Notes) {
  VerifierExercice(Exercice, "Vous ne pouvez pas envoyer ce texte sur une note de synthèse antérieur !");
  return ComposerEnvoiNotes(KELMemo::Formater(LireNoteDestinataire(Destinataire, Exercice)), EnteteEnvoiNotes(Compte),
                            Notes);
}

std::string AjouterTexteNoteDestinataire(const std::string& Destinataire, int Exercice, const std::string& Texte) {
  const std::string existant = KELMemo::Formater(LireNoteDestinataire(Destinataire, Exercice));
  TDocumentRTF document = existant.empty() ? TDocumentRTF() : LireDocumentRTF(existant);
  // The test is on the visible text: a rich note can hold formatting codes and show nothing, and
  // then needs no separating line.
  if (!Trim(document.TexteVisible()).empty()) Ajouter(document, std::string(), false);
  AjouterLignes(document, Texte, false);
  return EcrireDocumentRTF(document);
}

std::string EnvoyerNotesVersCycle(const std::string& Compte, int Exercice,
                                  const std::vector<std::pair<std::string, std::string>>& Notes) {
  VerifierExercice(Exercice, "Vous ne pouvez pas envoyer ce texte sur une note de cycle antérieur !");
  const std::string cycle = CycleCompte(Compte);
  // Without a cycle there is no row to write to, so the function returns before it touches the
  // table.
  if (cycle.empty()) return cycle;
  TKELTable& table = *DataModuleBDDCompta().TableNOTES_CYCLE();
  // The whole text is composed before the row is opened for editing, so a failure to read the old
  // note leaves no edit pending.
  const std::string texte = ComposerEnvoiNotes(ChargerNoteCycle(Exercice, cycle, table), EnteteEnvoiNotes(Compte), Notes);
  try {
    // The table is shared through the data module; an edit still open on it is dropped before the
    // search moves to another row.
    if (table.State() == dsEdit || table.State() == dsInsert) table.Cancel();
    if (table.FindKey({Variant(cycle)})) {
      table.Edit();
    } else {
      // A new row needs its key set, since the code below fills only the note column of the
      // exercise.
      KELBdd::AjouterEnreg(table);
      table.FieldByName("CYC_CODE").SetAsString(cycle);
    }
    table.FieldByName(ColonneNoteCycle(Exercice)).SetAsString(texte);
    KELBdd::ValiderEnreg(table);
  } catch (const std::exception&) {
    // A row left half-written is dropped: the stored note stays as it was.
    if (table.State() == dsEdit || table.State() == dsInsert) table.Cancel();
    // The error still reaches the caller, so the cycle is returned only when the note has been
    // stored.
    throw;
  }
  return cycle;
}

}  // namespace kel
