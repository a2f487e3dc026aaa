// The note-copy buffer of the notes frames (see CopieNotesCompte.h).
#include "revision/CopieNotesCompte.h"

#include <cstdlib>

#include "dossier/DataModuleBDDCompta.h"

namespace kel {

namespace {

// Turns account notes into tab-separated entries of the shared buffer and back, and pastes them
// onto an account. CopierNotesCompte empties the buffer and fills it through FormaterNoteCopiee;
// the two pasting functions take their notes from NotesCopiees, which parses the entries with
// LireNoteCopiee. The writer and the reader must agree on the field order and on the words TRUE
// and FALSE, or the entries are dropped.
const char* Booleen(bool Valeur) { return Valeur ? "TRUE" : "FALSE"; }

// Any other spelling, the empty text included, gives none, which makes LireNoteCopiee refuse the
// entry.
std::optional<bool> LireBooleen(const std::string& Texte) {
  if (Texte == "TRUE") return true;
  if (Texte == "FALSE") return false;
  return std::nullopt;
}

std::optional<int32_t> LireEntier(const std::string& Texte) {
  if (Texte.empty()) return std::nullopt;
  char* fin = nullptr;
  const long v = std::strtol(Texte.c_str(), &fin, 10);
  // The number must reach the end of the text: "12a" stops at the "a" and is refused.
  if (fin == nullptr || *fin != '\0') return std::nullopt;
  return static_cast<int32_t>(v);
}

// Empty fields are kept, so positions stay fixed: "a", two tabs and "b" give three fields.
std::vector<std::string> Champs(const std::string& Entree) {
  std::vector<std::string> champs;
  std::string::size_type debut = 0;
  for (;;) {
    const std::string::size_type tab = Entree.find('\t', debut);
    champs.push_back(Entree.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
    if (tab == std::string::npos) return champs;
    debut = tab + 1;
  }
}

}  // namespace

std::string FormaterNoteCopiee(const TNoteCopiee& Copie) {
  const TNoteTexteCompte& n = Copie.Note;
  // Each kind has its own default code; an empty one stands for the default in whichever table the
  // note is pasted.
  const std::string categorie = n.Categorie == "NC" || n.Categorie == "NCC" ? std::string() : n.Categorie;
  return std::to_string(Copie.Genre) + '\t' + n.Texte + '\t' + categorie + '\t' + Booleen(n.Sus) + '\t' +
         Booleen(n.Per) + '\t' + Booleen(n.Reg) + '\t' + (Copie.Calcul() ? n.Formule : std::string()) + '\t' +
         std::to_string(n.Code);
}

std::optional<TNoteCopiee> LireNoteCopiee(const std::string& Entree) {
  std::vector<std::string> champs = Champs(Entree);
  if (champs.size() < 8) return std::nullopt;
  // The text may hold tabs of its own: the kind first, the six other fields last.
  const std::size_t fin = champs.size() - 6;
  std::string texte = champs[1];
  // With a text "a", tab, "b" there are nine fields and fin is 3: fields 1 and 2 are joined again,
  // and field 3 is the category.
  for (std::size_t i = 2; i < fin; ++i) texte += '\t' + champs[i];
  const std::optional<int32_t> genre = LireEntier(champs[0]), code = LireEntier(champs.back());
  const std::optional<bool> sus = LireBooleen(champs[fin + 1]), per = LireBooleen(champs[fin + 2]),
                            reg = LireBooleen(champs[fin + 3]);
  if (!genre || *genre < GenreNoteTexteCopiee || *genre > GenreNoteCalculCoupee || !code || !sus || !per || !reg)
    return std::nullopt;
  TNoteCopiee c;
  c.Genre = *genre;
  c.Note.Texte = std::move(texte);
  c.Note.Categorie = champs[fin];
  c.Note.Sus = *sus;
  c.Note.Per = *per;
  c.Note.Reg = *reg;
  c.Note.Formule = champs[fin + 4];
  c.Note.Code = *code;
  return c;
}

std::vector<TNoteCopiee> NotesCopiees() {
  std::vector<TNoteCopiee> notes;
  for (const std::string& e : DataModuleBDDCompta().ListeNoteCopier())
    if (std::optional<TNoteCopiee> c = LireNoteCopiee(e)) notes.push_back(std::move(*c));
  return notes;
}

const std::vector<std::string>& CopierNotesCompte(bool Calcul, bool Couper, const std::vector<TNoteTexteCompte>& Notes) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  compta.ViderNotesACopier();
  for (const TNoteTexteCompte& n : Notes) {
    TNoteCopiee c;
    // A cut is the copied kind plus one: a computed note that is cut gets 2 + 1 = 3.
    c.Genre = (Calcul ? GenreNoteCalculCopiee : GenreNoteTexteCopiee) + (Couper ? 1 : 0);
    c.Note = n;
    compta.AjouterNoteACopier(FormaterNoteCopiee(c));
  }
  return compta.ListeNoteCopier();
}

int CollerNotesCompte(bool Calcul, const std::string& Compte, int Exercice) {
  int nb = 0;
  for (const TNoteCopiee& c : NotesCopiees()) {
    // A move updates the row by its key, which is valid only in the table of its own kind; a cut
    // of the other kind has to be inserted, then deleted.
    if (c.Coupee() && c.Calcul() == Calcul) {
      DeplacerNoteCompte(Calcul, c.Note.Code, Compte);
    } else {
      // The insertion gives its own copy a new key, so c.Note.Code still names the source row to
      // delete.
      TNoteTexteCompte n = c.Note;
      if (!Calcul) n.Formule.clear();
      AjouterNoteCompte(Calcul, Compte, Exercice, n);
      // The source goes once its copy is written.
      if (c.Coupee()) SupprimerNoteCompte(c.Calcul(), c.Note.Code);
    }
    ++nb;
  }
  return nb;
}

void CopierNotesCompteSurN(bool Calcul, const std::string& Compte, const std::vector<TNoteTexteCompte>& Notes) {
  CopierNotesCompte(Calcul, false, Notes);
  // The notes are read back from the buffer, which stays filled for a later paste.
  for (const TNoteCopiee& c : NotesCopiees()) AjouterNoteCompte(Calcul, Compte, 0, c.Note);
}

}  // namespace kel
