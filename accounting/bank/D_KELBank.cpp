// The bank-statement store (see D_KELBank.h): the memo's line format, the payment-mode letters, the rule
// tables, the statement searches and the release of stale holds.
#include "accounting/bank/D_KELBank.h"

#include <algorithm>
#include <cctype>

#include "accounting/bank/OutilsBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELCodes.h"
#include "foundation/KELNombres.h"
#include "foundation/KELSysteme.h"
#include "ui/TAttente.h"

namespace kel {

// ---- The memo line ---------------------------------------------------------------------------------------

std::string MontantMemo(Currency Montant) {
  // Lire fills an empty amount with this same "0", so a zero amount has one form whether it was
  // written here or missing from the line.
  if (Montant == Currency()) return "0";
  return CurrToStr(Montant);
}

// Cuts at every CR and every LF and drops empty pieces, so a CRLF pair counts as one break and
// blank lines vanish: "a\r\n\r\nb" gives two lines. An index in the result therefore counts
// non-empty lines only.
TStringList LignesMemo(const std::string& Memo) {
  TStringList lignes;
  // Works on a copy so that NULs ending the memo can be stripped first; otherwise "a\r\n" followed
  // by a NUL would yield a second line holding just that NUL.
  std::string texte = Memo;
  while (!texte.empty() && texte.back() == '\0') texte.pop_back();
  std::string courante;
  for (char c : texte) {
    if (c == '\r' || c == '\n') {
      if (!courante.empty()) lignes.push_back(courante);
      courante.clear();
    } else {
      courante += c;
    }
  }
  // The last line may have no line break after it, so it is stored here.
  if (!courante.empty()) lignes.push_back(courante);
  return lignes;
}

// Reads fields by position and never rejects a line: missing fields come out empty and missing
// amounts as "0". Amounts stay text here; LireMontants converts them.
TLigneMemoReleve TLigneMemoReleve::Lire(const std::string& Ligne) {
  TLigneMemoReleve l;
  std::string texte = Ligne;
  // The "$" mark goes before the split, otherwise it would stick to CodeOpe. Ecrire puts it back
  // from Ajoutee.
  if (!texte.empty() && texte[0] == '$') {
    l.Ajoutee = true;
    texte.erase(0, 1);
  }
  std::vector<std::string> champs;
  size_t debut = 0;
  // Pushes before testing for the end, so an empty text still gives one field and a final ";"
  // gives a last empty field.
  for (;;) {
    const size_t fin = texte.find(';', debut);
    champs.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  // Only ever lengthens the list, which makes the fixed indexes 0 to 10 below valid on a short
  // line while keeping any surplus fields.
  champs.resize(std::max<size_t>(champs.size(), 11));
  l.CodeOpe = champs[0];
  l.DateOpe = champs[1];
  l.DateValeur = champs[2];
  l.Libelle = champs[3];
  l.NumEcriture = champs[4];
  l.IndiceExoneration = champs[5];
  l.IndiceIndisponibilite = champs[6];
  l.Debit = champs[7].empty() ? "0" : champs[7];
  l.Credit = champs[8].empty() ? "0" : champs[8];
  l.Reference = champs[9];
  // Only a complementary text can hold more than the eleven fields' separators: what follows is its own.
  std::string complement = champs[10];
  // With 13 fields, the text becomes field 10, ";", field 11, ";", field 12, exactly as it stood
  // in the line.
  for (size_t i = 11; i < champs.size(); ++i) complement += ";" + champs[i];
  l.TexteComplementaire = complement;
  return l;
}

// Inverse of Lire, with the same field order. Nothing is escaped, so only TexteComplementaire may
// contain ";": in any other field it would shift the following ones at the next reading. A short
// line read and written again comes out with all ten separators.
std::string TLigneMemoReleve::Ecrire() const {
  return std::string(Ajoutee ? "$" : "") + CodeOpe + ";" + DateOpe + ";" + DateValeur + ";" + Libelle + ";" +
         NumEcriture + ";" + IndiceExoneration + ";" + IndiceIndisponibilite + ";" + Debit + ";" + Credit + ";" +
         Reference + ";" + TexteComplementaire;
}

// Both amounts are read or neither: when the credit fails after the debit was converted, the debit
// goes back to zero too, and the result is false.
bool TLigneMemoReleve::LireMontants(Currency& D, Currency& C) const {
  try {
    D = ExtraireMontant(Debit);
    C = ExtraireMontant(Credit);
    return true;
  } catch (const std::exception&) {
    D = C = Currency();
    return false;
  }
}

// Drops the success flag, so zero can also mean that either amount, even the credit, was
// unreadable. Call LireMontants where the difference matters.
Currency TLigneMemoReleve::MontantDebit() const {
  Currency d, c;
  LireMontants(d, c);
  return d;
}

Currency TLigneMemoReleve::MontantCredit() const {
  Currency d, c;
  LireMontants(d, c);
  return c;
}

// Letter codes are tested before the numeric conversion, which would send them to 'R'. Numeric
// codes are compared as integers, so "08" and "8" both give 'P'. Anything unlisted, "A7" included,
// gives 'R'.
char ModeReglementOperation(const std::string& CodeOpe) {
  const std::string code = Trim(CodeOpe);
  if (code.size() == 2 && (code[0] == 'A' || code[0] == 'B') && code[1] >= '1' && code[1] <= '6') return 'P';
  int32_t n = 0;
  if (!TryStrToInt(code, n)) return 'R';
  switch (n) {
    case 1: case 2: case 3: case 15: case 16: case 17: return 'C';
    case 4: return 'E';
    case 5: case 6: case 18: case 19: case 20: case 21: case 39: case 40: case 50: return 'V';
    case 7: return 'T';
    case 8: case 9: case 10: case 25: return 'P';
    case 28: case 29: case 30: return 'B';
    case 31: case 32: case 35: case 37: return 'L';
    case 44: return 'O';
    default: return 'R';
  }
}

// Replaces Car between quotes without changing the length or removing the quotes: a;"b;c" with ";"
// replaced by a space gives a;"b c". A doubled quote toggles twice and changes nothing; after an
// unclosed quote, the rest of the text counts as quoted.
std::string RetirerCarEntreGuillemets(const std::string& Chaine, char Car, char Guillemet, char CarRemplace) {
  std::string resultat = Chaine;
  bool dedans = false;
  for (char& c : resultat) {
    if (c == Guillemet)
      dedans = !dedans;
    else if (dedans && c == Car)
      c = CarRemplace;
  }
  return resultat;
}

Currency LireMontantCFONB(const std::string& Champ) {
  std::string texte = Champ;
  bool negatif = false;
  for (char& c : texte) {
    if (c == '{') {
      c = '0';
    } else if (c == '}') {
      c = '0';
      negatif = true;
    } else if (c >= 'A' && c <= 'I') {
      c = static_cast<char>('1' + (c - 'A'));
    } else if (c >= 'J' && c <= 'R') {
      c = static_cast<char>('1' + (c - 'J'));
      negatif = true;
    }
  }
  texte = Trim(texte);
  int64_t centimes = 0;
  // A blank field is not zero: it fails here like any other non-numeric text, and the message
  // quotes the field as received, before its letters were translated.
  if (!TryStrToInt64(texte, centimes))
    throw EConvertError(Format("'%s' n'est pas une valeur numérique correcte", Trim(Champ)));
  if (negatif) centimes = -centimes;
  // Scales from centimes to the raw unit with integers only, so no rounding occurs. With an
  // Echelle of 10000, 12345 centimes would become 1234500.
  return Currency::DepuisBrut(centimes * (Currency::Echelle / 100));
}

// ---- The data module --------------------------------------------------------------------------------------

TDataModuleKELBank::TDataModuleKELBank() {
  // Only the customer and supplier ranges are taken from the defaults, so KELBanqueCategorie has
  // bounds from the start. The collective bounds used by KELBanqueFiltreCollectif are not set
  // here.
  TFourchettes f;
  FourchettesParDefaut(f);
  FBornesCompte.ClientsDeb = f[0].Deb;
  FBornesCompte.ClientsFin = f[0].Fin;
  FBornesCompte.FournisseursDeb = f[1].Deb;
  FBornesCompte.FournisseursFin = f[1].Fin;
}

TDataModuleKELBank::~TDataModuleKELBank() = default;

// Built at the first call and shared by every caller until the program ends, so its rules, bounds
// and open tables are common state.
TDataModuleKELBank& DataModuleKELBank() {
  static TDataModuleKELBank module;
  return module;
}

bool RepExportRenseigne() { return !DataModuleKELBank().RepExport().empty(); }

// Decided by the executable's name alone, whatever its case: renaming the program changes the
// answer.
bool EstProgrammeBanque() {
  return LowerCase(KELSysteme::ObtenirNomExecutable()).find("kelbanque") != std::string::npos;
}

namespace {

}  // namespace

// Serves both the common and the dossier database, so KEL_BANQUE_PARAM needs the same columns in
// each. Rules come back in ascending code order.
std::vector<TRegleBanque> LireReglesBanque(const std::string& Alias) {
  std::vector<TRegleBanque> regles;
  auto q = KELBdd::CreerRequete(Alias, "SELECT * FROM KEL_BANQUE_PARAM ORDER BY KEL_PARAM_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TRegleBanque r;
    r.Code = q->FieldByName("KEL_PARAM_CODE").AsInteger();
    r.JourMin = q->FieldByName("KEL_PARAM_JOUR_MIN").AsInteger();
    r.JourMax = q->FieldByName("KEL_PARAM_JOUR_MAX").AsInteger();
    r.RegCode = q->FieldByName("KEL_PARAM_REG_CODE").AsInteger();
    r.CodeOpe = q->FieldByName("KEL_CODE_OPE").AsString();
    r.Lib = q->FieldByName("KEL_PARAM_LIB").AsString();
    r.DR = q->FieldByName("KEL_PARAM_DR").AsString();
    r.Jnl = q->FieldByName("KEL_PARAM_JNL").AsString();
    r.Cpt = q->FieldByName("KEL_PARAM_CPT").AsString();
    r.CptDepRec = q->FieldByName("KEL_PARAM_CPT_DEP_REC").AsString();
    r.LibEcr = q->FieldByName("KEL_PARAM_LIB_ECR").AsString();
    r.RegParam = q->FieldByName("KEL_PARAM_REG_PARAM").AsString();
    r.Mt = q->FieldByName("KEL_PARAM_MT").AsCurrency();
    r.Tolerance = q->FieldByName("KEL_PARAM_TOLERANCE").AsFloat();
    r.CopierLib = q->FieldByName("KEL_PARAM_COPIER_LIB").AsBoolean();
    regles.push_back(std::move(r));
  }
  return regles;
}

namespace {

// Drops the fractional part, the time of day, so two moments of one date are equal.
bool MemeJour(TDateTime a, TDateTime b) { return static_cast<int64_t>(a) == static_cast<int64_t>(b); }

}  // namespace

void TDataModuleKELBank::ChargerParametrageKELBank(bool MAJQueryKEL_BANQUE_Dossier) {
  if (MAJQueryKEL_BANQUE_Dossier) RafraichirQueryKEL_BANQUE_Dossier();
  TAttente attente("AttenteChargementParamKELBank");
  attente.SurTraitement = [this](TAttente*) {
    FReglesCommun = LireReglesBanque("DB_C_COMPTA");
    // Emptied even when no dossier is open, so the rules of the previous dossier do not linger.
    FReglesDossier.clear();
    if (DossierOuvert()) FReglesDossier = LireReglesBanque("DB_D_COMPTA");
  };
  attente.Executer();
}

// The firm and dossier are fixed when the query opens, so a change of dossier needs another call.
// Without an open dossier, FQueryDossier stays null.
void TDataModuleKELBank::RafraichirQueryKEL_BANQUE_Dossier() {
  FQueryDossier.reset();
  if (!DossierOuvert()) return;
  FQueryDossier = KELBdd::CreerRequete("DB_C_COMPTA",
                                       "SELECT * FROM KEL_BANQUE WHERE (CAB_CODE = :CAB_CODE) AND (DOS_CODE = :DOS_CODE)",
                                       false);
  FQueryDossier->ParamByName("CAB_CODE").SetAsString(CodeCabinetEnCours());
  FQueryDossier->ParamByName("DOS_CODE").SetAsString(CodeDossierEnCours());
  FQueryDossier->Open();
}

// Opens the table at the first request and reuses it afterwards. Executer must have run the
// callback before returning, since the pointer is dereferenced right after.
TKELTable& TDataModuleKELBank::RetournerTableKELBanqueCommune() {
  if (!FTableKEL_BANQUE) {
    TAttente attente("AttenteOuvertureTableKEL_BANQUE");
    attente.SurTraitement = [this](TAttente*) {
      FTableKEL_BANQUE = KELBdd::CreerTable("DB_C_COMPTA", "KEL_BANQUE", "PrimaryKey", true, mcRecherche);
      FTableKEL_BANQUE->SetAutoriserModif(true);
    };
    attente.Executer();
  }
  return *FTableKEL_BANQUE;
}

// Destroys the current table object: a reference obtained earlier from
// RetournerTableKELBanqueCommune must not be used after this call.
void TDataModuleKELBank::RafraichirTableKELBanqueCommune() {
  FTableKEL_BANQUE.reset();
  RetournerTableKELBanqueCommune();
}

bool TDataModuleKELBank::ExistReleve(const std::string& Cab, const std::string& Dos, const std::string& Ban,
                                     const std::string& Gui, const std::string& Cpt, TDateTime Perd, TDateTime Perf) {
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "SELECT KEL_PERD, KEL_PERF FROM KEL_BANQUE WHERE (CAB_CODE = :CAB) AND (DOS_CODE = :DOS) "
                                "AND (KEL_BQBAN = :BAN) AND (KEL_BQGUI = :GUI) AND (KEL_BQCPT = :CPT)",
                                false);
  q->ParamByName("CAB").SetAsString(Cab);
  q->ParamByName("DOS").SetAsString(Dos);
  q->ParamByName("BAN").SetAsString(Ban);
  q->ParamByName("GUI").SetAsString(Gui);
  q->ParamByName("CPT").SetAsString(Cpt);
  q->Open();
  // Days are compared here rather than in the SQL, so a stored time of day does not hide a match.
  // Both the first and last day must agree; an overlapping period does not count.
  for (q->First(); !q->Eof(); q->Next())
    if (MemeJour(q->FieldByName("KEL_PERD").AsDateTime(), Perd) && MemeJour(q->FieldByName("KEL_PERF").AsDateTime(), Perf))
      return true;
  return false;
}

// Goes from the statement to its account, then to the commons' BANQUE row with the same bank,
// branch, account, dossier and firm. Returns 0 when either is missing; among several rows, the
// lowest BQE_CODE wins.
int32_t TDataModuleKELBank::RecupererCodeBanque(int32_t KELCode) {
  auto r = KELBdd::CreerRequete("DB_C_COMPTA",
                                "SELECT KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, CAB_CODE, DOS_CODE FROM KEL_BANQUE WHERE KEL_CODE = :CODE",
                                false);
  r->ParamByName("CODE").SetAsInteger(KELCode);
  r->Open();
  r->First();
  if (r->Eof()) return 0;
  auto b = KELBdd::CreerRequete("DB_C_COMMUN",
                                "SELECT BQE_CODE FROM BANQUE WHERE (BQE_GUICHET = :GUI) AND (BQE_ETAB = :BAN) AND "
                                "(BQE_CPT = :CPT) AND (DOS_CODE = :DOS) AND (CAB_CODE = :CAB) ORDER BY BQE_CODE",
                                false);
  b->ParamByName("GUI").SetAsString(r->FieldByName("KEL_BQGUI").AsString());
  b->ParamByName("BAN").SetAsString(r->FieldByName("KEL_BQBAN").AsString());
  b->ParamByName("CPT").SetAsString(r->FieldByName("KEL_BQCPT").AsString());
  b->ParamByName("DOS").SetAsString(r->FieldByName("DOS_CODE").AsString());
  b->ParamByName("CAB").SetAsString(r->FieldByName("CAB_CODE").AsString());
  b->Open();
  b->First();
  return b->Eof() ? 0 : b->FieldByName("BQE_CODE").AsInteger();
}

// Releases the open firm's holds older than twelve hours, whoever has them, and does nothing
// unless aCompta is among the running applications. A hold without a date is left alone.
void TDataModuleKELBank::SupprimerAnciensUtilisateurs() {
  if (AppliEnCours().count(aCompta) == 0) return;
  std::string age;
  if (BaseSurMySQL("DB_C_COMPTA")) {
    int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
    const TDateTime maintenant = Now();
    DecodeDate(maintenant, a, m, j);
    DecodeTime(maintenant, h, n, s, ms);
    // TIMESTAMPDIFF counts completed hours: a hold of 12 h 59 gives 12 and stays, one of 13 h
    // goes. The current time is this machine's, not the server's.
    age = Format("(KEL_UTI_DATE_HEURE > \"1900-01-01\") AND (TIMESTAMPDIFF(HOUR, KEL_UTI_DATE_HEURE, \"%d/%d/%d %d:%d:%d\") > 12)",
                 a, m, j, h, n, s);
  } else {
    // DateDiff with "h" counts clock hours crossed, not elapsed ones: from 08:59 to 21:00 it gives
    // 13, so that hold is released after 12 h 01.
    age = Format("(KEL_UTI_DATE_HEURE > DATESERIAL(1900, 1, 1)) AND (DateDiff(\"h\", Format(KEL_UTI_DATE_HEURE, "
                 "\"dd/mm/yyyy hh:mm:ss\"), Format(\"%s\", \"dd/mm/yyyy hh:mm:ss\")) > 12)",
                 FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()));
  }
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "UPDATE KEL_BANQUE SET KEL_UTI_CODE = \"\", KEL_UTI_DATE_HEURE = NULL WHERE (CAB_CODE = :CAB) "
                                "AND (KEL_UTI_CODE <> \"\") AND (KEL_UTI_DATE_HEURE IS NOT NULL) AND " + age,
                                false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ExecSQL();
}

// Bounds are inclusive and compared as text, not as numbers: with an upper bound of "411", the
// account "4110" sorts after it and falls outside. Customers are tested first, so they win if the
// ranges overlap.
char TDataModuleKELBank::KELBanqueCategorie(const std::string& CptCode) const {
  if (FBornesCompte.ClientsDeb <= CptCode && CptCode <= FBornesCompte.ClientsFin) return 'C';
  if (FBornesCompte.FournisseursDeb <= CptCode && CptCode <= FBornesCompte.FournisseursFin) return 'F';
  return 'G';
}

// Returns a fragment starting with " AND ", to be appended to an existing WHERE condition. The
// account's category picks the collective range; a general account adds no restriction.
std::string TDataModuleKELBank::KELBanqueFiltreCollectif(const std::string& CptCode) const {
  // The bounds are the firm's settings; a quote in one stays inside its literal.
  auto Litt = [](const std::string& Borne) { return StringReplace(Borne, "'", "''", rfReplaceAll); };
  constexpr const char* filtre = " AND ((CPT_CODE >= '%s') AND (CPT_CODE <= '%s'))";
  switch (KELBanqueCategorie(CptCode)) {
    case 'C': return Format(filtre, Litt(FBornesCompte.ColClientsDeb), Litt(FBornesCompte.ColClientsFin));
    case 'F': return Format(filtre, Litt(FBornesCompte.ColFournisseursDeb), Litt(FBornesCompte.ColFournisseursFin));
    default: return "";
  }
}

void TDataModuleKELBank::SetVentilationMultiple(bool Valeur) {
  FVentilationMultiple = Valeur;
  // Switching off forgets what was learned, and the loaded flag falls with it so that the emptied
  // list does not pass for a loaded one. Switching on touches neither.
  if (!Valeur) {
    FAppris.clear();
    FApprisCharge = false;
  }
}

}  // namespace kel
