// The storage-free rules of the simple-entry model (see the header).
#include "entries/windows/ModeleSaisieSimple.h"

#include <algorithm>

#include "data/memtable/MemTable.h"
#include "dossier/ReglagesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// The one holder of the current model, shared by the static methods and created on first use.
std::unique_ptr<TModeleSaisieSimple>& Courant() {
  static std::unique_ptr<TModeleSaisieSimple> modele;
  return modele;
}

// A missing field reads as an empty text, so callers cannot tell it from an empty value.
std::string Champ(const TMemTable& Table, const char* Nom) {
  const TField* f = Table.FindField(Nom);
  return f ? f->AsString() : std::string();
}

// A missing field and a null both read as false.
bool Booleen(const TMemTable& Table, const char* Nom) {
  const TField* f = Table.FindField(Nom);
  return f && !f->IsNull() && f->AsBoolean();
}

// Zero stands for "no date", for a missing field as for a null; the date checks below rely on it.
TDateTime DateChamp(const TMemTable& Table, const char* Nom) {
  const TField* f = Table.FindField(Nom);
  return f && !f->IsNull() ? f->AsDateTime() : 0;
}

// A VAT code may have several rows (one per validity date): its key is not unique.
void Indexer(TMemTable* Table, const char* Cle, const char* Libelle, bool AvecTreso, bool CleUnique = true) {
  // A table not yet created is skipped. Old indexes of the three names are dropped first, so the
  // same table can be indexed again after a reload. The code index is made current at the end, and
  // "filtreTreso" exists only on tables indexed with AvecTreso.
  if (!Table) return;
  for (const char* nom : {"primaryKey", "indexLib", "filtreTreso"})
    if (Table->IndexDefs().IndexOf(nom) >= 0) Table->DeleteIndex(nom);
  Table->AddIndex("primaryKey", Cle, CleUnique ? TIndexOptions{ixPrimary} : TIndexOptions{0});
  if (Libelle) Table->AddIndex("indexLib", Libelle, 0);
  if (AvecTreso) Table->AddIndex("filtreTreso", "cpt_categ;cpt_lib", 0);
  Table->SetIndexName("primaryKey");
  Table->UpdateIndexes();
}

std::string MoisAnnee(TDateTime D) { return FormatDateTime("mm/yyyy", D); }


}  // namespace

ECompteInvalide::ECompteInvalide(const std::string& Compte)
    : Exception(EstVide(Compte) ? std::string("Compte non renseigné !") : Format("Compte \"%s\" non trouvé !", Compte)) {}

EJournalInvalide::EJournalInvalide(const std::string& CodeJournal)
    : Exception(EstVide(CodeJournal) ? "Journal non renseigné !" : "Journal invalide !") {}

// ---- Life cycle ----------------------------------------------------------------------------------------------

TModeleSaisieSimple::TModeleSaisieSimple() = default;
TModeleSaisieSimple::~TModeleSaisieSimple() = default;

// The old model is freed before the new one is built, and the new one is installed only after its
// data is loaded. If loading throws, no model is current; during loading ModeleEnCours() throws
// too. An empty Classe just frees the current model.
void TModeleSaisieSimple::DefinirModeleEnCours(const TModeleSaisieSimpleClass& Classe) {
  Courant().reset();
  if (!Classe) return;
  auto modele = Classe();
  modele->RecupererDonnees();
  Courant() = std::move(modele);
}

// The reference holds until the next DefinirModeleEnCours, which destroys the model.
TModeleSaisieSimple& TModeleSaisieSimple::ModeleEnCours() {
  if (!Courant()) throw Exception("Modèle non renseigné");
  return *Courant();
}

bool TModeleSaisieSimple::ModeleDefini() { return Courant() != nullptr; }

void TModeleSaisieSimple::RecupererDonnees() {
  CreerTableJournal();
  CreerTableComptesTiers();
  CreerTableComptesHT();
  CreerTableTVA();
}

// The former table is destroyed here, so pointers and references taken from it must not be used
// afterwards.
void TModeleSaisieSimple::RemplacerTable(std::unique_ptr<TMemTable>& Table, std::unique_ptr<TMemTable> Nouvelle) {
  Table = std::move(Nouvelle);
}

void TModeleSaisieSimple::CreerTableJournal() { Indexer(FTableJournal.get(), "jnl_code", nullptr, false); }
void TModeleSaisieSimple::CreerTableComptesTiers() { Indexer(FTableComptesTiers.get(), "cpt_code", "cpt_lib", true); }
void TModeleSaisieSimple::CreerTableComptesHT() { Indexer(FTableComptesHT.get(), "cpt_code", "cpt_lib", false); }
// The key is declared not unique here, because a code is repeated for each of its validity dates.
void TModeleSaisieSimple::CreerTableTVA() { Indexer(FTableTVA.get(), "tva_code", "tva_lib", false, false); }

TEcheancePlan TModeleSaisieSimple::RecupererEcheance(const std::string&) { return {}; }

bool TModeleSaisieSimple::SaisieRestreinteAccesEntreprise() { return JournauxRestreintsAccesEntreprise(); }

// ---- Journals ------------------------------------------------------------------------------------------------

void TModeleSaisieSimple::RecupererJournaux(int32_t NatureJournal, const std::string& Condition) {
  // Bank and cash journals share type 'B' and nature 3; the start of jnl_cf0 tells them apart.
  // Another nature adds no test of its own, so without Condition the filter is empty. Condition is
  // joined as given, with no parentheses added.
  std::string filtre;
  if (NatureJournal == NatureJnlAchat || NatureJournal == NatureJnlVente)
    filtre = Format("(jnl_type = 'P') AND (jnl_nature = %d)", NatureJournal);
  else if (NatureJournal == NatureJnlBanque || NatureJournal == NatureJnlCaisse)
    filtre = Format("(jnl_type = 'B') AND (jnl_nature = 3) AND (jnl_contr_auto <> 'N') AND (jnl_cf0 = '%d*')",
                    NatureJournal);
  if (!Condition.empty()) filtre = filtre.empty() ? Condition : filtre + " And " + Condition;
  FTableJournal->SetFilter(filtre);
  FTableJournal->SetFiltered(true);
}

// Makes the journal the current row of FTableJournal, which the accessors below read. It returns
// true or throws, never false.
bool TModeleSaisieSimple::DefinirJournalEnCours(const std::string& Value) {
  if (EstVide(Value)) throw EJournalInvalide(Value);
  TMemTable& t = *FTableJournal;
  if (t.IsEmpty() || Champ(t, "jnl_code") != Value) {
    // The position is kept so that an unknown code leaves the former journal current.
    const TBookmark position = t.GetBookmark();
    t.SetIndexName("primaryKey");
    if (!t.FindKey({Variant(Value)})) {
      if (!position.EstVide() && t.BookmarkValid(position)) t.GotoBookmark(position);
      throw EJournalInvalide(Value);
    }
  }
  // Checked once the cursor is on the journal, since the flag is read from its row. A null flag
  // counts as not allowed; a table without the field is not checked.
  const TField* ivolta = t.FindField("JNL_IVOLTA");
  if (ivolta && !(!ivolta->IsNull() && ivolta->AsBoolean()) && SaisieRestreinteAccesEntreprise())
    throw EJournalInterditSaisie("Saisie interdite sur ce journal !");
  return true;
}

std::string TModeleSaisieSimple::RecupererJournalEnCours() const { return Champ(*FTableJournal, "jnl_code"); }
std::string TModeleSaisieSimple::RecupererLibelleJournal() const { return Champ(*FTableJournal, "jnl_lib"); }
// Zero when the field is missing or null, which the filters below treat as neither purchase nor
// sale.
int32_t TModeleSaisieSimple::RecupererNatureJournal() const {
  const TField* f = FTableJournal->FindField("jnl_nature");
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
std::string TModeleSaisieSimple::RecupererDernierNumeroPiece() const { return Champ(*FTableJournal, "jnl_der_piece"); }
TDateTime TModeleSaisieSimple::RecupererDateBlocageJournal() const { return DateChamp(*FTableJournal, "jnl_date_bloq"); }

// Changes the row of the in-memory table. RecupererPieceSuivante counts from this value, so the
// next number proposed follows it.
void TModeleSaisieSimple::DefinirDernierNumeroPiece(const std::string& Piece) {
  FTableJournal->Edit();
  FTableJournal->FieldByName("jnl_der_piece").SetAsString(Piece);
  FTableJournal->Post();
}

std::string TModeleSaisieSimple::RecupererPieceSuivante() const { return IncrementerPiece(RecupererDernierNumeroPiece()); }

bool TModeleSaisieSimple::GestionTVASurJournal() {
  // Empty or "D" defers to the dossier's setting, "O" means yes, and another first letter means
  // no.
  const std::string valeur = Trim(Champ(*FTableJournal, "jnl_gestion_tva"));
  if (valeur.empty() || valeur[0] == 'D') return ParametreGestionTVA();
  return valeur[0] == 'O';
}

// ---- Accounts ------------------------------------------------------------------------------------------------

void TModeleSaisieSimple::RecupererComptes(TMemTable& Table, int32_t Filtre) {
  // The filter is taken off while index and filter change. For fcTresorerie the table must have
  // the "filtreTreso" index, which Indexer gives to the third party accounts but not to the HT
  // ones. An unlisted Filtre value gives an empty filter, hence every account.
  Table.SetFiltered(false);
  Table.SetIndexName(Filtre == fcTresorerie ? "filtreTreso" : "primaryKey");
  std::string filtre;
  if (Filtre == fcClients) filtre = "cpt_code = 'C*'";
  else if (Filtre == fcFournisseurs) filtre = "cpt_code = 'F*'";
  else if (Filtre == fcTresorerie) {
    for (const char* p : {"C", "F", "13", "16", "108", "50", "58"})
      filtre += Format("%s(cpt_code = '%s*')", filtre.empty() ? "" : " OR ", p);
    // Each pair is a range of codes; the run of "z" makes the upper bound cover whatever follows
    // the prefix. From "4" to "47zzz..." lets 401000 and 471000 through and stops 481000; likewise
    // 68, 71 and 78 fall between the ranges.
    for (const auto& [de, a] : {std::pair{"20", "27"}, {"4", "47"}, {"6", "67"}, {"69", "70"}, {"72", "77"}})
      filtre += Format(" OR ((cpt_code >= '%s') AND (cpt_code <= '%szzzzzzzzzzz'))", de, a);
  }
  Table.SetFilter(filtre);
  Table.SetFiltered(true);
}

// Accounts offered on the lines, by nature of the current journal. Purchases take class 6 without
// 665 but with 765; sales take class 7 without 765 but with 665. Both add some class 4 accounts.
void TModeleSaisieSimple::RecupererComptesHT() {
  auto liste = [](std::initializer_list<const char*> Prefixes) {
    std::string s;
    for (const char* p : Prefixes) s += Format(" OR (cpt_code = '%s*')", p);
    return s;
  };
  std::string codes;
  const int32_t nature = RecupererNatureJournal();
  if (nature == NatureJnlAchat) {
    codes = "((cpt_code = '6*') AND NOT (cpt_code = '665*'))" +
            liste({"765", "467", "471", "472", "473", "474", "475", "4096"});
    // Class 2 is offered only while the current entry is an invoice, so the filter has to be built
    // again when the entry or its EstFacture changes.
    const TEcritureAchatVente* e = EcritureAV();
    if (e && e->EstFacture) codes += liste({"2"});
  } else if (nature == NatureJnlVente) {
    codes = "((cpt_code = '7*') AND NOT (cpt_code = '765*'))" +
            liste({"665", "467", "471", "472", "473", "474", "475", "4196"});
  }
  FTableComptesHT->SetFiltered(false);
  // Accounts barred from entry are left out in each case; for another nature this is the sole
  // condition.
  FTableComptesHT->SetFilter(codes.empty() ? std::string("NOT (cpt_interdit_saisie = 'True')")
                                           : Format("(%s) AND NOT (cpt_interdit_saisie = 'True')", codes));
  FTableComptesHT->SetFiltered(true);
}

std::string TModeleSaisieSimple::RecupererCodeCompteTiers() const { return Champ(*FTableComptesTiers, "cpt_code"); }
std::string TModeleSaisieSimple::RecupererCompteRef() const { return Champ(*FTableComptesTiers, "cpt_compte_ref"); }

// Finds an account by label or by code and leaves the cursor on it, which callers count on when
// they read its fields. The label is tried first, so a text that is one account's label and
// another's code gives the former. It never returns false: an unknown text throws.
bool TModeleSaisieSimple::ChercherCompte(TMemTable& Table, const std::string& LibCpt) {
  if (!Table.IsEmpty() && (Champ(Table, "cpt_lib") == LibCpt || Champ(Table, "cpt_code") == LibCpt)) return true;
  // Index and position are put back on failure only. After a success the index that found the
  // account stays current.
  const TBookmark position = Table.GetBookmark();
  const std::string index = Table.IndexName();
  Table.SetIndexName("indexLib");
  if (Table.FindKey({Variant(LibCpt)})) return true;
  Table.SetIndexName("primaryKey");
  if (Table.FindKey({Variant(LibCpt)})) return true;
  Table.SetIndexName(index);
  if (!position.EstVide() && Table.BookmarkValid(position)) Table.GotoBookmark(position);
  throw ECompteInvalide(LibCpt);
}

bool TModeleSaisieSimple::CreerCompte(const std::string& CptLib) {
  if (EstVide(CptLib)) return false;
  // Outside the try blocks: a character that cannot be coded, or a journal that is neither
  // purchase nor sale, reaches the caller as an exception, not as false.
  const std::string code = GenererCptCode(CptLib);
  try {
    // Here the exception is the good case: the code is free. Names that fold to the same code,
    // such as two that share their first twelve characters, meet at this point and the second is
    // refused.
    ChercherCompte(*FTableComptesTiers, code);
    return false;  // an account of that code is never taken for the new name
  } catch (const ECompteInvalide&) {
  }
  try {
    AjouterCompte(code, CptLib);
    // The table and its indexes are renewed before the search, which puts the cursor on the new
    // account. A failure in any of these steps gives false.
    CreerTableComptesTiers();
    return ChercherCompte(*FTableComptesTiers, code);
  } catch (const std::exception&) {
    return false;
  }
}

// Takes a Latin-1 code and gives one character for one, so a folded name keeps its length. "é"
// (233) lies between 232 and 235 and gives E; a space has no entry and gives an underscore.
char ImageCaractereCptCode(uint32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<char>(c);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  auto dans = [c](uint32_t de, uint32_t a) { return c >= de && c <= a; };
  switch (c) {
    case 36: return 'S';
    case 128: return 'E';
    case 161: return 'I';
    case 162: return 'C';
    case 163: return 'L';
    case 165: return 'Y';
    case 169: return 'C';
    case 170: return '2';
    case 178: return '2';
    case 179: return '3';
    case 181: return 'U';
    case 182: return 'P';
    case 185: return '1';
    case 199: case 231: return 'C';
    case 208: return 'D';
    case 240: return 'O';
    case 209: case 241: return 'N';
    case 215: return 'X';
    case 216: case 248: return '0';
    case 221: case 253: case 255: return 'Y';
    case 222: case 254: return 'P';
    case 223: return 'B';
    default: break;
  }
  if (dans(192, 198) || dans(224, 230)) return 'A';
  if (dans(200, 203) || dans(232, 235)) return 'E';
  if (dans(204, 207) || dans(236, 239)) return 'I';
  if (dans(210, 214) || dans(242, 246)) return 'O';
  if (dans(217, 220) || dans(249, 252)) return 'U';
  return '_';
}

// One letter for the side, then up to twelve folded characters: "Café Noël" gives FCAFE_NOEL on a
// purchase journal and CCAFE_NOEL on a sales one. A blank name gives an empty code.
std::string TModeleSaisieSimple::GenererCptCode(const std::string& CptLib) {
  if (EstVide(CptLib)) return {};
  // Characters, not bytes: an accented letter is one character of the name and folds to one letter.
  const std::string nom = utf8::Debut(Trim(CptLib), 12);
  std::string code;
  for (size_t pos = 0; pos < nom.size();) {
    const char32_t c = utf8::Lire(nom, pos);
    // The folding covers codes up to 255; beyond that the name is refused, not coded with a
    // substitute.
    if (c > 255)
      throw ERangeError(Format("Le caractère U+%04X du nom \"%s\" ne peut entrer dans un code de compte",
                               static_cast<unsigned>(c), CptLib));
    code += ImageCaractereCptCode(static_cast<uint32_t>(c));
  }
  // Tested after the folding because the error message quotes the code.
  const int32_t nature = RecupererNatureJournal();
  if (nature == NatureJnlAchat) return "F" + code;
  if (nature == NatureJnlVente) return "C" + code;
  throw EJournalInvalide(EJournalInvalide::TMessage{}, Format("Génération du compte \"%s\" sur journal invalide !", code));
}

// The exceptions are longer prefixes that override the general ones: 401000 and 607000 are debit
// accounts, 411000, 445710 and 665000 are not, and 765000 is although the rest of class 7 is not.
// An unknown account throws, and the third party cursor moves to the one found.
bool TModeleSaisieSimple::EstCompteAuDebit(const std::string& CptCode) {
  ChercherCompte(*FTableComptesTiers, CptCode);
  return CommencePar(CptCode, {"F", "2", "4", "6", "765"}) && !CommencePar(CptCode, {"411", "4457", "665"});
}

// Returns false or throws; callers have no true to handle. The flag is read from the row
// ChercherCompte has just reached.
bool TModeleSaisieSimple::EstCompteInterditSaisie(TMemTable& TableCompte, const std::string& CptCode) {
  ChercherCompte(TableCompte, CptCode);
  if (Booleen(TableCompte, "cpt_interdit_saisie"))
    throw ECompteInterditSaisie(Format("Le compte \"%s\" n'est pas autorisé en saisie !", CptCode));
  return false;
}

// The flag counts for class 6 alone. The prefix is tested on the text passed in, so give the code
// here, not the label.
bool TModeleSaisieSimple::EstCompteIntraComm(TMemTable& TableCompte, const std::string& CptCode) {
  ChercherCompte(TableCompte, CptCode);
  return CptCode.starts_with("6") && Booleen(TableCompte, "cpt_intra_comm");
}

// Zero means "no due date": due dates switched off, unknown account, account without plan, or plan
// whose delay is not above zero. An unknown account is thus no error here. The third party cursor
// moves to the account.
TDateTime TModeleSaisieSimple::RecupererDateEcheance(const std::string& CptCode, TDateTime DateReference) {
  if (!ParametreGestionEcheance()) return 0;
  try {
    ChercherCompte(*FTableComptesTiers, CptCode);
  } catch (const ECompteInvalide&) {
    return 0;
  }
  const std::string plan = Champ(*FTableComptesTiers, "cpt_pec_code");
  if (EstVide(plan)) return 0;
  const TEcheancePlan e = RecupererEcheance(plan);
  return e.Delai > 0 ? CalculerDateEcheance(e, DateReference) : 0;
}

// ---- VAT -------------------------------------------------------------------------------------------------------

void TModeleSaisieSimple::RecupererTVA(TDateTime DateEcriture) {
  // The account column depends on the journal: deductible for purchases, collected otherwise. A
  // code with no account in that column is left out, except NON_AFFECTE. Validity is compared as
  // year, month, day text, whose alphabetical order is that of the dates. To be called again when
  // the date or the journal changes.
  const char* compte = RecupererNatureJournal() == NatureJnlAchat ? "tva_cpt_deductible" : "tva_cpt_collectee";
  // A code without validity date (an empty one included) is always offered.
  FTableTVA->SetFilter(Format("(tva_code = 'NON_AFFECTE') OR ((tva_date_validite = NULL) OR (tva_date_validite = 0) "
                              "OR (date_validite_chaine >= '%s')) AND (%s <> '')",
                              FormatDateTime("yyyymmdd", DateEcriture), compte));
  FTableTVA->SetFiltered(true);
}

// Three outcomes: true with the cursor on the code, false for a blank code that has no row, and an
// exception for another unknown code, the former position being restored first.
bool TModeleSaisieSimple::ChercherTVA(const std::string& CodeTVA) {
  TMemTable& t = *FTableTVA;
  const TBookmark position = t.GetBookmark();
  t.SetIndexName("primaryKey");
  if (t.FindKey({Variant(CodeTVA)})) return true;
  if (EstVide(CodeTVA)) return false;
  if (!position.EstVide() && t.BookmarkValid(position)) t.GotoBookmark(position);
  throw ETVAInvalide(Format("Le code TVA \"%s\" est invalide !", Trim(CodeTVA)));
}

Currency TModeleSaisieSimple::RecupererTauxTVA(const std::string& CodeTVA) {
  // A blank code gives a zero rate without a search, so the cursor stays where it was.
  if (EstVide(CodeTVA)) return Currency();
  return ChercherTVA(CodeTVA) ? LireMontant(*FTableTVA, "tva_taux") : Currency();
}

bool TModeleSaisieSimple::GestionTVASurMasque() {
  const std::unique_ptr<TMemTable> masque = RecupererMasqueSaisieAV();
  if (!masque || masque->IsEmpty()) return false;
  // The first line of the mask decides for the whole mask.
  masque->First();
  return !EstVide(masque->FieldByName("tva_code").AsString());
}

// ---- Lines of a purchase/sales entry ---------------------------------------------------------------------

void TModeleSaisieSimple::DefinirCptCode(TLigneEcritureAchatVente* LigneEcr, const std::string& CptCode) {
  if (!LigneEcr) return;
  ChercherCompte(*FTableComptesHT, CptCode);
  // Label and code are read from the row found, so an account chosen by its label is still stored
  // under its code.
  LigneEcr->LibLigne = Champ(*FTableComptesHT, "cpt_lib");
  LigneEcr->CodeCpt = Champ(*FTableComptesHT, "cpt_code");
  // Must follow the change of CodeCpt, from which the sign is decided: going from an ordinary
  // account to a discount one turns 100 into -100.
  PositionnerSensMontant(LigneEcr);
  if (EstCompteEscompte(CptCode) || EstCompteSansTVA(CptCode)) {
    LigneEcr->CodeTVA.clear();
    LigneEcr->MontantTVA = Currency();
  }
}

void TModeleSaisieSimple::DefinirCodeTVA(TLigneEcritureAchatVente* LigneEcr, const std::string& TVACode) {
  if (!LigneEcr) return;
  // On a discount account or one without VAT the code is ignored without an error.
  if (EstCompteEscompte(LigneEcr->CodeCpt) || EstCompteSansTVA(LigneEcr->CodeCpt)) return;
  // Checked before the setting is looked at, so an unknown code throws even where VAT is not
  // managed. A blank code passes and clears the line's code.
  if (!EstVide(TVACode)) ChercherTVA(TVACode);
  if (GestionTVASurJournal() || GestionTVASurMasque()) LigneEcr->CodeTVA = TVACode;
}

void TModeleSaisieSimple::DefinirMontantHT(TLigneEcritureAchatVente* LigneEcr, Currency MontantHT) {
  if (!LigneEcr) return;
  // The sign typed does not matter, since it is set again from the account: -50 on an ordinary
  // account is stored as 50.
  LigneEcr->MontantHT = KELFormater::ArrondiMonnetaire(MontantHT);
  PositionnerSensMontant(LigneEcr);
}

void TModeleSaisieSimple::DefinirMontantTVA(TLigneEcritureAchatVente* LigneEcr, Currency MontantTVA) {
  if (!LigneEcr) return;
  // Without a VAT code on the line, or where neither journal nor mask manages VAT, the amount is
  // ignored and the old one stays. DefinirCodeTVA therefore has to come first.
  if (!EstVide(LigneEcr->CodeTVA) && (GestionTVASurJournal() || GestionTVASurMasque()))
    LigneEcr->MontantTVA = KELFormater::ArrondiMonnetaire(MontantTVA);
}

// Keeps the rule that a discount line is negative and another line positive. The sign is turned
// when "negative" and "discount" disagree: -100 on an ordinary account gives 100, 100 on a
// discount account gives -100, and -100 there stays.
void TModeleSaisieSimple::PositionnerSensMontant(TLigneEcritureAchatVente* LigneEcr) {
  if (!LigneEcr) return;
  const bool escompte = EstCompteEscompte(LigneEcr->CodeCpt);
  if ((LigneEcr->MontantHT < Currency()) != escompte) LigneEcr->MontantHT = -LigneEcr->MontantHT;
  if ((LigneEcr->MontantTVA < Currency()) != escompte) LigneEcr->MontantTVA = -LigneEcr->MontantTVA;
}

// Refusal comes as an exception from the searches, so a return means the line is accepted. A blank
// VAT code is allowed.
bool TModeleSaisieSimple::ValiderLigneAV(const std::string& CodeCpt, const std::string& CodeTVA) {
  ChercherCompte(*FTableComptesHT, CodeCpt);
  if (!EstVide(CodeTVA)) ChercherTVA(CodeTVA);
  return true;
}

// ---- Bank/cash and posting -------------------------------------------------------------------------------

bool TModeleSaisieSimple::ValiderLigneTreso(const std::string& CptCode, Currency Montant) {
  // The account is checked before the amount, so a line wrong on both counts reports the account.
  ChercherCompte(*FTableComptesTiers, CptCode);
  if (Montant == Currency()) throw EMontantTresoInvalide("Impossible de valider une ligne ayant un montant à zéro !");
  return true;
}

TStringList TModeleSaisieSimple::RecupererListeAnneesActivite() {
  const int fin = KELDateHeure::Annee(DateFinExerciceNP1());
  // The list begins at the first year of N and is moved up by a journal lock or a definitive
  // edition that falls in a later year. It is empty when that start lies after the end of N+1.
  int debut = KELDateHeure::Annee(DateDebutExerciceN());
  const int bloq = KELDateHeure::Annee(RecupererDateBlocageJournal());
  if (bloq > debut) debut = bloq;
  else if (KELDateHeure::Annee(DateEditionDefinitive()) > debut) debut = KELDateHeure::Annee(DateEditionDefinitive());
  TStringList liste;
  for (int a = debut; a <= fin; ++a) liste.push_back(std::to_string(a));
  return liste;
}

TStringList TModeleSaisieSimple::RecupererListeMoisActivite(int32_t AnneeListe) {
  // The journal's lock date plays no part here, unlike in the lists of years and days.
  const TDateTime s = std::max(DateDebutExerciceN(), DateEditionDefinitive());
  const TDateTime fin = DateFinExerciceNP1();
  int premier = 1, dernier = 12;
  if (AnneeListe == KELDateHeure::Annee(s)) premier = KELDateHeure::Mois(s);
  else if (AnneeListe == KELDateHeure::Annee(fin)) dernier = KELDateHeure::Mois(fin);
  TStringList liste;
  // The month number indexes NomsMois directly, January being 1.
  for (int m = premier; m <= dernier; ++m) liste.push_back(NomsMois[static_cast<size_t>(m)]);
  return liste;
}

TStringList TModeleSaisieSimple::RecupererListeJoursActivite(int32_t AnneeListe, int32_t MoisListe) {
  // The latest of the three dates sets the first day. A missing date is zero and so never wins.
  TDateTime s = DateDebutExerciceN();
  s = std::max(s, RecupererDateBlocageJournal());
  s = std::max(s, DateEditionDefinitive());
  const TDateTime fin = DateFinExerciceNP1();
  // The bounds cut only the month they fall in; another month gets its full length. With a start
  // on the 10th, its month begins at "10" and the next one at "1".
  const int premier = AnneeListe == KELDateHeure::Annee(s) && MoisListe == KELDateHeure::Mois(s) ? KELDateHeure::Jour(s) : 1;
  const int dernier = AnneeListe == KELDateHeure::Annee(fin) && MoisListe == KELDateHeure::Mois(fin) ? KELDateHeure::Jour(fin)
                                                                       : KELDateHeure::NbJoursMois(MoisListe, AnneeListe);
  TStringList liste;
  for (int j = premier; j <= dernier; ++j) liste.push_back(std::to_string(j));
  return liste;
}

void TModeleSaisieSimple::ValiderEcriture(std::string& Result) {
  if (!FEcriture) throw Exception("Aucune écriture en cours");
  // Copied before the posting, since the journal has to be selected again afterwards.
  const std::string journal = FEcriture->CodeJournal;
  if (auto* av = EcritureAV()) {
    Result = ValiderEcritureAV(*av);
  } else if (auto* treso = EcritureTreso()) {
    try {
      ValiderEcritureTresorerie(*treso, Result);
    } catch (const EEcritureVerouillee&) {
    }
  }
  // An empty Result is the sign of success; with a message in it the journal table is left alone.
  if (EstVide(Result)) {
    // The journal rows again, so that the last piece and period reflect the posting.
    CreerTableJournal();
    // Renewing the table may lose the current row, and nature, label and last piece are read from
    // that row.
    DefinirJournalEnCours(journal);
  }
}

// ---- Dates -----------------------------------------------------------------------------------------------

bool TModeleSaisieSimple::EstDateEcritureValide(TDateTime DateEcriture) {
  // The order of the tests decides which message is shown when several limits are broken. The
  // start of N and the end of N+1 are themselves accepted; the method returns true or throws.
  const TDateTime debut = DateDebutExerciceN();
  if (DateEcriture < debut)
    throw EDateInvalide(Format("Date inférieure à la date de début d'exercice (%s) !", DateToStr(debut)));
  const TDateTime edition = DateEditionDefinitive();
  // The edition date itself is refused, as are the lock dates below: an entry must be dated after
  // them. Zero means there is no such limit.
  if (edition != 0 && DateEcriture <= edition)
    throw EDateInvalide(Format("Date inférieure à la date de l'édition définitive (%s) !", MoisAnnee(edition)));
  const TDateTime blocage = RecupererDateBlocageJournal();
  if (blocage != 0 && DateEcriture <= blocage)
    throw EDateInvalide(Format("Date inférieure à la date de blocage du journal (%s) !", MoisAnnee(blocage)));
  const TDateTime fin = DateFinExerciceNP1();
  if (DateEcriture > fin)
    throw EDateInvalide(Format("Date supérieure à la date de fin d'exercice (%s) !", DateToStr(fin)));
  // Read only when this control is switched on, and after the dossier's own limits.
  if (VerifDateComptaEntreprise()) {
    const TDateTime entreprise = DateBlocageComptaEntreprise();
    if (entreprise != 0 && DateEcriture <= entreprise)
      throw EDateInvalide(Format(
          "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au %s",
          DateToStr(entreprise)));
  }
  return true;
}

}  // namespace kel
