// The account and root edits' rules (see the header).
#include "accounting/SaisieCompte.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Decodes to one element per character, so that carets and selections, counted in characters, can
// index the text directly.
std::u32string EnCaracteres(const std::string& Texte) {
  std::u32string r;
  size_t p = 0;
  while (p < Texte.size()) r += utf8::Lire(Texte, p);
  return r;
}

std::string EnUtf8(const std::u32string& Texte) {
  std::string r;
  for (char32_t c : Texte) utf8::Ajouter(r, c);
  return r;
}

bool EstChiffre(char32_t C) { return C >= U'0' && C <= U'9'; }

bool CommencePar(const std::string& Texte, const std::string& Debut) {
  return Texte.size() >= Debut.size() && Texte.compare(0, Debut.size(), Debut) == 0;
}

// A dossier setting of the context's tables, empty when the table is closed or has no row.
std::string ReglageContexte(TMemTable* Table, const char* Champ) {
  // The table may be null, closed or without a row; each case reads as an empty setting instead of
  // reaching FieldByName.
  if (Table == nullptr || !Table->Active() || Table->IsEmpty()) return std::string();
  return Table->FieldByName(Champ).AsString();
}

}  // namespace

// Sorting brings the blank roots to the front and puts a shorter root before those it begins. For
// "6011", "60", "" and "60", the empty one is trimmed, the first "60" is kept, and the second "60"
// and "6011" are dropped as covered by it.
std::vector<std::string> SimplifierRacines(std::vector<std::string> Racines) {
  std::sort(Racines.begin(), Racines.end());
  while (!Racines.empty() && Trim(Racines.front()).empty()) Racines.erase(Racines.begin());
  while (!Racines.empty() && Trim(Racines.back()).empty()) Racines.pop_back();
  std::vector<std::string> r;
  // Sorted, a root that another begins follows it (possibly after longer ones of the same beginning).
  for (const std::string& racine : Racines) {
    // The test covers equal roots as well, since a text begins with itself. An empty root would
    // begin every other, hence the guard.
    const bool couverte = std::any_of(r.begin(), r.end(), [&](const std::string& gardee) {
      return !gardee.empty() && CommencePar(racine, gardee);
    });
    if (!couverte) r.push_back(racine);
  }
  return r;
}

// Each first character is added once, in the order of the roots: "401", "411" and "6" with all
// categories give "46CF".
std::string PremiersCaracteresAutorises(TCategorieComptes Categories, const std::vector<std::string>& Racines) {
  std::string r;
  if (ContientCategorie(Categories, ccGeneraux)) {
    if (Racines.empty()) {
      r = "0123456789";
    } else {
      for (const std::string& racine : Racines)
        if (!racine.empty() && r.find(racine[0]) == std::string::npos) r += racine[0];
    }
  }
  if (ContientCategorie(Categories, ccClients)) r += 'C';
  if (ContientCategorie(Categories, ccFournisseurs)) r += 'F';
  return r;
}

bool AccordRacines(const std::vector<std::string>& Racines, const std::string& Texte, char32_t Touche) {
  if (Racines.empty() || Texte.empty() || !EstChiffre(static_cast<unsigned char>(Texte[0]))) return true;
  std::string t = Texte;
  utf8::Ajouter(t, Touche);
  return std::any_of(Racines.begin(), Racines.end(), [&](const std::string& racine) {
    // The shorter of the two must begin the longer. With root "601", "6" and key "0" give "60",
    // which is on the way to the root; "601" and "5" give "6015", which is past it; "6" and "2"
    // give "62", which is refused.
    return racine.size() < t.size() ? CommencePar(t, racine) : CommencePar(racine, t);
  });
}

// The results for "1" and "2" keep the typed digit after the letter, those for "C" and "F" replace
// it. TraiterTouche tells the two kinds apart by their length.
std::string RemplacerCpt09(const std::string& Texte, char ValCpt0) {
  if (Texte.empty() || (Texte[0] != '0' && Texte[0] != '9')) return Texte;
  const bool zero = Texte == "0";
  switch (ValCpt0) {
    case '1': return zero ? "C0" : "F9";
    case '2': return zero ? "F0" : "C9";
    case 'C': return zero ? "C" : "F";
    case 'F': return zero ? "F" : "C";
    default: return Texte;
  }
}

// The '\0' of a missing setting matches no case of RemplacerCpt09, so the keys "0" and "9" then
// keep their plain meaning.
char ValeurCpt09Cabinet() {
  const std::string valeur = ReglageContexte(TablesDossier().CABINET_PARAMETRE, "CAB_CPT09");
  return valeur.empty() ? '\0' : valeur[0];
}

// A "*" counts only in first place, a "+" anywhere. The place is counted in characters, not bytes:
// "é+" gives 2, although the "+" is the third byte.
int PosiCarIntitule(const std::string& Texte) {
  if (!Texte.empty() && Texte[0] == '*') return 1;
  const size_t p = Texte.find('+');
  return p == std::string::npos ? 0 : static_cast<int>(utf8::Longueur(std::string_view(Texte).substr(0, p))) + 1;
}

// Small letters are refused, so callers turn the text or the key into capitals first.
bool CaractereNumeroCompte(char32_t C) {
  return C == U' ' || C == U'.' || EstChiffre(C) || (C >= U'A' && C <= U'Z') || C == U'_';
}

// "*" is accepted at any place but "+" is not; an empty text passes.
bool CaracteresCompteAutorises(const std::string& Texte) {
  for (char32_t c : EnCaracteres(KELChaine::ConvertirEnMajuscule(Texte)))
    if (c != U'*' && !CaractereNumeroCompte(c)) return false;
  return true;
}

// ---- Edit state ---------------------------------------------------------------------------------------------

void TEtatSaisie::SupprimerSelection() {
  if (LongueurSelection <= 0) return;
  std::u32string t = EnCaracteres(Texte);
  // A start outside the text is brought back to its nearest end, because erase throws on a
  // position past the end. A length that runs too far is simply cut: "601" with start 1 and length
  // 5 leaves "6", caret at 1.
  const size_t debut = std::min(static_cast<size_t>(std::max(DebutSelection, 0)), t.size());
  t.erase(debut, static_cast<size_t>(LongueurSelection));
  Texte = EnUtf8(t);
  Curseur = static_cast<int>(debut);
  DebutSelection = Curseur;
  LongueurSelection = 0;
}

int TEtatSaisie::Longueur() const { return static_cast<int>(utf8::Longueur(Texte)); }

// ---- Root edit ------------------------------------------------------------------------------------------------

TReglesEditRacine::TReglesEditRacine() { FPremiersCaracteres = PremiersCaracteresAutorises(FCategories, FRacines); }

void TReglesEditRacine::SetRacines(std::vector<std::string> Racines) {
  FRacines = SimplifierRacines(std::move(Racines));
  // TraiterTouche checks the first character against this string, not against the roots, so it
  // must be rebuilt with each change of FRacines or FCategories.
  FPremiersCaracteres = PremiersCaracteresAutorises(FCategories, FRacines);
}

void TReglesEditRacine::SetCategories(TCategorieComptes Categories) {
  FCategories = Categories;
  FPremiersCaracteres = PremiersCaracteresAutorises(FCategories, FRacines);
}

// "*" does not depend on RechercheParLib. The text is judged with its selection still in place, so
// "*" typed over a fully selected text is not a marker.
bool TReglesEditRacine::MarqueurAccepte(const TEtatSaisie& Etat, char32_t Touche) const {
  return (Touche == U'+' && RechercheParLib && PosiCarIntitule(Etat.Texte) == 0) ||
         (Touche == U'*' && Etat.Texte.empty());
}

void TReglesEditRacine::PoserMarqueur(TEtatSaisie& Etat, char32_t Touche) {
  // Kept before the deletion, which moves the caret to the start of the selection.
  const int curseur = Etat.Curseur;
  Etat.SupprimerSelection();
  Etat.Texte = Touche == U'*' ? std::string("*") : Etat.Texte + "+";
  // The "+" goes to the end of the text wherever the caret is, and the limit keeps the caret
  // inside the text: "601" with "01" selected and the caret at 3 becomes "6+", caret at 2 rather
  // than 4.
  Etat.Curseur = std::min(curseur + 1, Etat.Longueur());
  Etat.DebutSelection = Etat.Curseur;
  Etat.LongueurSelection = 0;
}

// The order of the steps matters: marker, free typing of a label, capitals, "0" and "9" prefixes,
// control keys, then selection, length and the filter by caret position. Each later test relies on
// the key and text left by the earlier ones. A returned key is not yet in the text; 0 means that
// it was refused or that the state already holds its effect.
char32_t TReglesEditRacine::TraiterTouche(TEtatSaisie& Etat, char32_t Touche) const {
  if (MarqueurAccepte(Etat, Touche)) {
    PoserMarqueur(Etat, Touche);
    return 0;
  }
  // Once the text holds a marker, no code rule applies: letter case, length and roots are left
  // alone.
  if (PosiCarIntitule(Etat.Texte) > 0) return Touche;
  if (Touche >= U'a' && Touche <= U'z') Touche = Touche - U'a' + U'A';
  if (Etat.Curseur == 0 && Gestion09) {
    // Any other key comes back unchanged as one character and goes on through the filter, as does
    // a "0" turned into "C" or "F".
    const std::u32string prefixe = EnCaracteres(RemplacerCpt09(utf8::Encoder(Touche), ValCpt0));
    if (prefixe.size() == 1) {
      Touche = prefixe[0];
    } else if (prefixe.size() == 2) {
      // Two characters are added, so the text may hold at most Taille - 2 before. With ValCpt0
      // "1", "9" typed before "12" gives "F912" and the caret at 2; the key is then swallowed
      // because its text is already in place.
      if (Etat.Longueur() < Taille - 1) {
        Etat.Texte = EnUtf8(prefixe) + Etat.Texte;
        Etat.Curseur = Etat.DebutSelection = 2;
        Etat.LongueurSelection = 0;
      }
      return 0;
    }
  }
  if (Touche == 6) return 0;  // Ctrl+F
  // These keys leave before the selection is deleted, so the state reaches the edit untouched, and
  // no length or root test applies to them.
  if (Touche == 8 || Touche == 13 || Touche == U'.') return Touche;

  // Deleted before the measures below, so that a key replacing a selection in a full text finds
  // room. The deletion holds even when the key is then refused.
  Etat.SupprimerSelection();
  const int n = Etat.Longueur();
  const bool chiffreEnTete = !Etat.Texte.empty() && EstChiffre(static_cast<unsigned char>(Etat.Texte[0]));
  // Taille alone stops only whole numbers that do not begin with 0 or 9; other texts may go on to
  // 12 characters when they begin with a digit, else to 13. With Taille 8, "60110000" takes no
  // more, while "C1234567" can still grow to 13.
  const int m = chiffreEnTete ? 12 : 13;
  const bool entier = KELChaine::EstUnEntier(Etat.Texte) && Etat.Texte[0] != '0' && Etat.Texte[0] != '9';
  if (n >= 1 && n >= Taille && (entier || n == m)) return 0;
  // The test below 128 is needed because the cast keeps only the low byte: "Ķ" (U+0136) would
  // otherwise pass for "6".
  if (Etat.Curseur <= 0) return FPremiersCaracteres.find(static_cast<char>(Touche)) != std::string::npos && Touche < 128
                                    ? Touche
                                    : 0;
  // The second character depends on the first: after 1 to 8 only a digit that agrees with the
  // roots, after "C" or "F" any account character, after anything else every key.
  if (Etat.Curseur == 1) {
    const char premier = Etat.Texte.empty() ? '\0' : Etat.Texte[0];
    if (premier >= '1' && premier <= '8') return EstChiffre(Touche) && AccordRacines(FRacines, Etat.Texte, Touche) ? Touche : 0;
    if (premier == 'C' || premier == 'F') return CaractereNumeroCompte(Touche) ? Touche : 0;
    return Touche;
  }
  // AccordRacines accepts any text that does not begin with a digit, so customer and supplier
  // codes are held to the character set alone.
  return CaractereNumeroCompte(Touche) && AccordRacines(FRacines, Etat.Texte, Touche) ? Touche : 0;
}

// ---- Account edit ---------------------------------------------------------------------------------------------

std::string AjouterZerosCompte(const std::string& Texte, const TCompletionCompte& Completion) {
  std::string r = Texte;
  // With Taille 6, "60" becomes "600000", while "6" and "C12" stay as typed.
  if (!Completion.Zeros || Completion.CptExistant || utf8::Longueur(r) <= 1 || !KELChaine::EstUnEntier(r)) return r;
  // A negative Taille is raised to 0 first, since converted to size_t it would become a huge count
  // of zeros.
  for (size_t n = utf8::Longueur(r); n < static_cast<size_t>(std::max(Completion.Taille, 0)); ++n) r += '0';
  return r;
}

// Finds a candidate code, falls back to the typed text when it does not qualify, then adds the
// zeros to whichever was kept. With Taille 6 and Zeros, "60" gives "601" and then "601000" if the
// search finds "601", or "600000" if it finds nothing.
std::string CompleterCompteSaisi(const std::string& Texte, const TCompletionCompte& Completion) {
  std::string r;
  if (!Completion.RechercheInc) {
    r = Texte;
  } else if (Completion.TableCompteVide) {
    // With no accounts at all, an edit that requires an existing one can only be emptied.
    r = Completion.CptExistant ? std::string() : Texte;
  } else {
    // The list already shown begins with this exact code, so no new search is needed.
    if (!Completion.PremierCodeListe.empty() && Completion.PremierCodeListe == Texte) r = Texte;
    else if (Completion.ChargerListe) r = Completion.ChargerListe(Texte);
    // One typed character is never completed.
    if (r.empty() || utf8::Longueur(Texte) == 1) r = Texte;
    // A search by label can find a code unrelated to the text: "+dup" may bring "401DUP". It
    // replaces the text only when CptExistant is set.
    if (!Completion.CptExistant && !CommencePar(r, Texte)) r = Texte;
  }
  return AjouterZerosCompte(r, Completion);
}

// Only a "*" in first place is turned, so "*dup" and "+dup" give the same search; a later "*"
// stays an ordinary character.
std::string NormaliserRechercheCompte(const std::string& Texte) {
  if (Texte == "\b") return std::string();
  std::string r = Texte;
  if (!r.empty() && r[0] == '*') r[0] = '+';
  return r;
}

std::string RequeteListeComptes(const std::string& Texte, TCategorieComptes Categories, const std::string& WhereQueryCompte,
                                bool AffCptInterdit) {
  const std::string texte = NormaliserRechercheCompte(Texte);
  if (texte.empty()) return std::string();
  // The first "+" divides the text, and later ones belong to the label: "401+dup" searches codes
  // beginning with "401" whose label contains "dup".
  const size_t plus = texte.find('+');
  const std::string code = plus == std::string::npos ? texte : texte.substr(0, plus);
  const std::string libelle = plus == std::string::npos ? std::string() : texte.substr(plus + 1);

  std::string selection, ordre;
  const std::string commence = "CPT_CODE LIKE \"" + EchapperChaineLikeJet(code) + "*\"";
  const std::string contient = "CPT_LIB LIKE \"*" + EchapperChaineLikeJet(libelle) + "*\"";
  if (plus == std::string::npos) {
    selection = commence;
    ordre = "CPT_CODE";
  } else {
    // With the "+" in first place there is no code part, so only the label is tested.
    selection = plus == 0 ? contient : commence + " AND " + contient;
    // The accounts whose label begins with the label part first (letter case aside, as the search).
    ordre = Format("IIF(UCASE(MID(CPT_LIB, 1, %d)) = UCASE(%s), 0, 1), CPT_LIB",
                   static_cast<int>(utf8::Longueur(libelle)), KELValSQLJet::Instance().Texte(libelle));
  }

  std::string conditions = "CPT_COL = FALSE AND " + selection;
  // An empty set must not read as no restriction, so it excludes the three known categories. Bits
  // beyond these are masked out, and the full set needs no condition.
  if ((Categories & ToutesCategories) == 0) {
    conditions += " AND CPT_CATEG NOT IN (\"G\", \"C\", \"F\")";
  } else if ((Categories & ToutesCategories) != ToutesCategories) {
    std::string lettres;
    // For customers and suppliers (6) the letters become "C", "F", with the comma added only from
    // the second on.
    for (const auto& [categorie, lettre] : {std::pair{ccGeneraux, "\"G\""}, std::pair{ccClients, "\"C\""},
                                            std::pair{ccFournisseurs, "\"F\""}})
      if (ContientCategorie(Categories, categorie)) lettres += (lettres.empty() ? "" : ", ") + std::string(lettre);
    conditions += " AND CPT_CATEG IN (" + lettres + ")";
  }
  // The parentheses keep an OR in the caller's condition from undoing the ones before it. The
  // condition goes in as it stands, so it must be SQL built by the caller, not typed text.
  if (!Trim(WhereQueryCompte).empty()) conditions += " AND (" + WhereQueryCompte + ")";
  if (!AffCptInterdit) conditions += " AND CPT_INTERDIT_SAISIE = FALSE";
  return "SELECT TOP 50 CPT_CODE, CPT_LIB FROM COMPTE WHERE " + conditions + " ORDER BY " + ordre;
}

std::vector<TCompteListe> ListeComptes(const std::string& Texte, TCategorieComptes Categories,
                                       const std::string& WhereQueryCompte, bool AffCptInterdit,
                                       const std::function<void(TMemTable& DataSet, bool& Accept)>& Filtre) {
  const std::string requete = RequeteListeComptes(Texte, Categories, WhereQueryCompte, AffCptInterdit);
  std::vector<TCompteListe> comptes;
  // An empty text has no statement, so nothing may be opened.
  if (requete.empty()) return comptes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  if (Filtre) {
    // Set before First, so that the loop meets only accepted records. The statement has already
    // cut the rows to 50, so the filter can shorten the list but not bring in further accounts.
    q->SetOnFilterRecord(Filtre);
    q->SetFiltered(true);
  }
  for (q->First(); !q->Eof(); q->Next())
    comptes.push_back({q->FieldByName("CPT_CODE").AsString(), q->FieldByName("CPT_LIB").AsString()});
  return comptes;
}

bool VerificationSecuriteCompte(const std::string& Texte) {
  if (Texte.empty() || Texte == "EditCompte") return true;
  // Only a capital "C" or "F" in first place names a third party; every other text is checked as a
  // general account.
  const char categorie = Texte[0] == 'C' || Texte[0] == 'F' ? Texte[0] : 'G';
  const char* droit = categorie == 'C' ? "CCCC" : categorie == 'F' ? "CCCF" : "CCCG";
  const char* mot = categorie == 'C' ? "clients" : categorie == 'F' ? "fournisseur" : "généraux";
  // The refusal shows its message here, so the caller has only to stop on false.
  if (AutoriserFonctionDossier(CodeCollaborateur(), droit, CodeDossierEnCours())) return true;
  KelMessageDlg::Afficher(std::string("Votre profil de sécurité ne vous autorise pas à créer des comptes ") + mot,
                          mtWarning, mbOKSeul);
  return false;
}

bool RechercheAutomatiqueCompte() {
  TMemTable* parametre = TablesDossier().PARAMETRE;
  // Without an open dossier the setting is not read at all, and the automatic search is off.
  if (parametre == nullptr || !parametre->Active()) return false;
  return BooleenParametreDossier("PAR_RECH_CPT");
}

}  // namespace kel
