// The OFX, QIF and text-layout statement importers (see ImportsReleve.h).
#include "accounting/bank/ImportsReleve.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/OutilsBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELCles.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_OutilsXML.h"
#include "ui/TListeErreurs.h"

namespace kel {

namespace {

// Reads the file as raw bytes: binary mode keeps CR LF and the code page untouched for the
// callers, which decode them. A path that cannot be opened raises EGestion, which the OFX import
// catches and the QIF and text imports let through to their caller.
std::string LireOctets(const std::string& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  if (!f) throw EGestion("Aucun fichier à importer renseigné !");
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Cuts at LF and drops one CR before it. A last line without LF is kept, and a final LF adds no
// empty line: "a\r\n\r\nb\r\n" gives "a", "" and "b".
TStringList Lignes(const std::string& Texte) {
  TStringList lignes;
  size_t debut = 0;
  while (debut < Texte.size()) {
    size_t fin = Texte.find('\n', debut);
    if (fin == std::string::npos) fin = Texte.size();
    std::string l = Texte.substr(debut, fin - debut);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lignes.push_back(l);
    debut = fin + 1;
  }
  return lignes;
}

// TryStrToCurr reads the decimal separator of FormatSettings, while an OFX amount is written with
// a point: with a comma set there, "-12.50" becomes "-12,50".
std::string Decimal(std::string Texte) {
  std::replace(Texte.begin(), Texte.end(), '.', FormatSettings().DecimalSeparator);
  return Texte;
}

std::string Montant(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

// Only reports a gap, it blocks nothing: both callers have already filed the statement when they
// come here. The two balances are quoted as the user typed them, beside the computed one.
void ControlerSolde(Currency Calcule, Currency SoldeFinal, const std::string& Titre, const std::string& SoldeInitialSaisi,
                    const std::string& SoldeFinalSaisi, TListeErreurs& Erreurs) {
  if (Calcule == SoldeFinal) return;
  Erreurs.Ajouter(Titre);
  Erreurs.Ajouter(Format("Solde initial : \"%s\"", SoldeInitialSaisi));
  Erreurs.Ajouter(Format("Solde final : \"%s\"", SoldeFinalSaisi));
  Erreurs.Ajouter(Format("Solde final calculé : \"%s\"", Montant(Calcule)));
}

// CR LF goes between the lines and not after the last one, so a memo can be extended by adding a
// CR LF and a line, as CompleterReleveDossier does.
std::string JoindreMemo(const TStringList& Memo) {
  std::string texte;
  for (const std::string& l : Memo) texte += (texte.empty() ? "" : "\r\n") + l;
  return texte;
}

}  // namespace

// ---- Filing -------------------------------------------------------------------------------------------------

int32_t CreerReleveDossier(const TReleveADeposer& R) {
  // The code is taken before the insert because it is both the key of the new row and the value
  // handed back to the caller.
  const int32_t code = ProchainCode("DB_C_COMPTA", "KEL_BANQUE", "KEL_CODE");
  // KEL_TRANSFERT starts at 0, which ReleveACompleter reads as an open statement, so a row filed
  // here can be completed by a later download.
  auto q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_NOMFIC, KEL_CONTENU, "
      "KEL_JNL, KEL_BQCPT, KEL_IBAN, KEL_SWIFT, KEL_BQBAN, KEL_BQGUI, KEL_BQRIB, KEL_AVANC, KEL_TRANSFERT, KEL_CODE_REPLICA) "
      "VALUES (:CODE, :CAB, :DOS, :PERD, :PERF, :SLDD, :SLDF, :NOMFIC, :CONTENU, :JNL, :CPT, :IBAN, :SWIFT, :BAN, :GUI, :RIB, "
      "-1, 0, 0)",
      false);
  q->ParamByName("CODE").SetAsInteger(code);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->ParamByName("PERD").SetAsDateTime(R.Debut);
  q->ParamByName("PERF").SetAsDateTime(R.Fin);
  q->ParamByName("SLDD").SetAsCurrency(R.SoldeInitial);
  q->ParamByName("SLDF").SetAsCurrency(R.SoldeFinal);
  // The path is cut to its first 255 bytes rather than letting a long one go whole to the column.
  q->ParamByName("NOMFIC").SetAsString(R.NomFic.substr(0, 255));
  q->ParamByName("CONTENU").SetAsString(Trim(JoindreMemo(R.Memo)));
  q->ParamByName("JNL").SetAsString(R.Banque.Jnl);
  q->ParamByName("CPT").SetAsString(R.Banque.Compte);
  q->ParamByName("IBAN").SetAsString(R.Banque.IBAN);
  q->ParamByName("SWIFT").SetAsString(R.Banque.Swift);
  q->ParamByName("BAN").SetAsString(R.Banque.Etab);
  q->ParamByName("GUI").SetAsString(R.Banque.Guichet);
  std::string rib;
  // A key that cannot be computed must not prevent the filing: the exception stops here and the
  // row gets an empty key.
  try {
    rib = CalculerCleRIB(R.Banque.Etab, R.Banque.Guichet, R.Banque.Compte);
  } catch (const std::exception&) {
    rib.clear();  // an incomplete bank identity has no key
  }
  q->ParamByName("RIB").SetAsString(rib);
  q->ExecSQL();
  return code;
}

namespace {

// The statement a completion adds to: the account's first open statement (not transferred), when it is the open
// dossier's; else 0.
int32_t ReleveACompleter(const TBanqueReleve& Banque) {
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "SELECT KEL_CODE, CAB_CODE, DOS_CODE, KEL_TRANSFERT FROM KEL_BANQUE WHERE (KEL_BQBAN = :BAN) "
                                "AND (KEL_BQGUI = :GUI) AND (KEL_BQCPT = :CPT) ORDER BY KEL_CODE",
                                false);
  q->ParamByName("BAN").SetAsString(Banque.Etab);
  q->ParamByName("GUI").SetAsString(Banque.Guichet);
  q->ParamByName("CPT").SetAsString(Banque.Compte);
  q->Open();
  // Rows come in code order, and the first open one decides alone. If it belongs to another
  // cabinet or dossier the search ends with 0, without trying later rows, and the completion then
  // files a new statement.
  for (q->First(); !q->Eof(); q->Next()) {
    // The column is read as a date: null or day 0 means not transferred. Any other day means
    // transferred, and the row is passed over.
    const TField& t = q->FieldByName("KEL_TRANSFERT");
    if (!t.IsNull() && static_cast<int64_t>(t.AsDateTime()) != 0) continue;
    if (q->FieldByName("CAB_CODE").AsString() != CodeCabinetEnCours() || q->FieldByName("DOS_CODE").AsString() != CodeDossierEnCours())
      return 0;
    return q->FieldByName("KEL_CODE").AsInteger();
  }
  return 0;
}

}  // namespace

// Adds a download to the account's open statement, or files a new one when there is none. Returns
// the code of the statement written, or 0 when the open statement already holds all the lines,
// which ImporterFichierOFX reports as already present.
int32_t CompleterReleveDossier(const TReleveADeposer& R) {
  const int32_t code = ReleveACompleter(R.Banque);
  if (code == 0) return CreerReleveDossier(R);
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "SELECT KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU FROM KEL_BANQUE WHERE KEL_CODE = :CODE",
                                false);
  q->ParamByName("CODE").SetAsInteger(code);
  q->Open();
  q->First();
  TDateTime perd = q->FieldByName("KEL_PERD").AsDateTime(), perf = q->FieldByName("KEL_PERF").AsDateTime();
  Currency sldd = q->FieldByName("KEL_SLDD").AsCurrency(), sldf = q->FieldByName("KEL_SLDF").AsCurrency();
  // The period can only widen, and each balance moves with its own bound. A statement of 5 to 31
  // January completed by a download of 10 January to 10 February keeps its start and opening
  // balance, and takes 10 February and the new closing balance. The casts compare whole days,
  // leaving out the time.
  if (static_cast<int64_t>(perd) > static_cast<int64_t>(R.Debut)) {
    perd = R.Debut;
    sldd = R.SoldeInitial;
  }
  if (static_cast<int64_t>(perf) < static_cast<int64_t>(R.Fin)) {
    perf = R.Fin;
    sldf = R.SoldeFinal;
  }
  std::string memo = q->FieldByName("KEL_CONTENU").AsString();
  // The reading query is released before the update of the same row; the values needed from it are
  // already copied.
  q.reset();
  // The operations the statement already holds are not appended again: the same file completing it twice
  // would otherwise hold them twice.
  std::multiset<std::string> presentes;
  // A multiset, because two identical operations on one day are legitimate: each line held can
  // cancel just one incoming line. If the statement holds a line once and the file brings it
  // twice, one is added. A leading '$' is left out of the comparison on both sides, so a line
  // matches with or without it.
  for (const std::string& l : LignesMemo(memo)) presentes.insert(l.empty() || l[0] != '$' ? l : l.substr(1));
  TStringList nouvelles;
  for (const std::string& l : R.Memo) {
    const auto it = presentes.find(l.empty() || l[0] != '$' ? l : l.substr(1));
    if (it != presentes.end())
      presentes.erase(it);
    else
      nouvelles.push_back(l);
  }
  // Nothing new means nothing written, not even the period. A download without lines does go on,
  // and may still widen the period and the balances.
  if (nouvelles.empty() && !R.Memo.empty()) return 0;
  while (!memo.empty() && (memo.back() == '\0' || memo.back() == '\r' || memo.back() == '\n')) memo.pop_back();
  // The loop above has stripped the line ends and null characters closing the stored memo, so the
  // CR LF put here leaves no blank line between old and new operations.
  for (const std::string& l : nouvelles) memo += (memo.empty() ? "" : "\r\n") + l;
  // KEL_AVANC goes back to -1, the value a new statement is filed with, since the content has
  // changed.
  auto u = KELBdd::CreerRequete("DB_C_COMPTA",
                                "UPDATE KEL_BANQUE SET KEL_PERD = :PERD, KEL_PERF = :PERF, KEL_SLDD = :SLDD, KEL_SLDF = :SLDF, "
                                "KEL_CONTENU = :CONTENU, KEL_AVANC = -1 WHERE KEL_CODE = :CODE",
                                false);
  u->ParamByName("PERD").SetAsDateTime(perd);
  u->ParamByName("PERF").SetAsDateTime(perf);
  u->ParamByName("SLDD").SetAsCurrency(sldd);
  u->ParamByName("SLDF").SetAsCurrency(sldf);
  u->ParamByName("CONTENU").SetAsString(memo);
  u->ParamByName("CODE").SetAsInteger(code);
  u->ExecSQL();
  return code;
}

// ---- OFX ----------------------------------------------------------------------------------------------------

namespace {

constexpr size_t MaxOperationsOFX = 5000;

// The name between the first '<' and the next '>', or the rest of the line when '>' is missing.
// "<NAME>DUPONT" gives "NAME", and a closing tag keeps its slash: "/STMTTRN".
std::string Balise(const std::string& Ligne) {
  const size_t a = Ligne.find('<');
  if (a == std::string::npos) return "";
  const size_t b = Ligne.find('>', a + 1);
  return b == std::string::npos ? Ligne.substr(a + 1) : Ligne.substr(a + 1, b - a - 1);
}

// The first line from Debut whose tag is exactly Nom; npos when none.
size_t ChercherBalise(const TStringList& L, size_t Debut, const std::string& Nom) {
  for (size_t i = Debut; i < L.size(); ++i)
    if (Balise(L[i]) == Nom) return i;
  return std::string::npos;
}

// The value of the first line of [Debut, Fin] that begins, from its second character, with Nom.
std::string ValeurBalise(const TStringList& L, size_t Debut, size_t Fin, const std::string& Nom) {
  // Fin is included, but the size of the list also bounds the loop, so a caller may pass l.size()
  // to search the whole file.
  for (size_t i = Debut; i <= Fin && i < L.size(); ++i) {
    // Position 1 is the character after '<'. compare throws when the line is empty, so the lines
    // must have at least one character; LireOFX keeps those of two or more.
    if (L[i].compare(1, Nom.size(), Nom) != 0) continue;
    const size_t p = L[i].find('>');
    // Entities are decoded after the cut at '>', so a decoded '>' in the value cannot be taken for
    // the end of the tag.
    return p == std::string::npos ? std::string() : DecoderEntitesXML(Trim(L[i].substr(p + 1)));
  }
  return "";
}

// Only the first eight characters, yyyymmdd, are read; a time or zone behind them is ignored:
// "20240115120000" is 15 January 2024. False when the text is shorter or is no calendar date.
bool DateOFX(const std::string& V, TDateTime& D) {
  if (V.size() < 8) return false;
  int32_t a = 0, m = 0, j = 0;
  return TryStrToInt(V.substr(0, 4), a) && TryStrToInt(V.substr(4, 2), m) && TryStrToInt(V.substr(6, 2), j) &&
         TryEncodeDate(a, m, j, D);
}

std::string TexteOFX(std::string V) {
  std::replace(V.begin(), V.end(), '\'', ' ');
  return ChampMemo(V);
}

}  // namespace

// Reduces the text to one tag per line, keeps the useful tags, then turns each STMTTRN block into
// a memo line and adds its signed amount to Mouvements. A structural fault or a bad date throws
// and refuses the file, while an unreadable amount drops just its operation, with a message in
// Erreurs.
TResultatOFX LireOFX(const std::string& Texte, TListeErreurs& Erreurs) {
  static const char* const gardees[] = {"DTSTART", "DTEND", "DTPOSTED", "TRNAMT", "NAME", "STMTTRN", "/STMTTRN", "MEMO", "CHECKNUM"};
  std::string eclate;
  eclate.reserve(Texte.size() + Texte.size() / 8);
  for (char c : Texte) {
    // Each tag is put at the start of a line, so a file written without line breaks reads like one
    // with a tag per line.
    if (c == '<') eclate += "\r\n";
    eclate += c;
  }
  TStringList l;
  for (const std::string& brute : Lignes(eclate)) {
    const std::string t = Trim(brute);
    // A line needs a second character for the comparison below, and for ValeurBalise later.
    if (t.size() < 2) continue;
    for (const char* g : gardees)
      if (t.compare(1, std::char_traits<char>::length(g), g) == 0) {
        l.push_back(t);
        break;
      }
  }
  // The filtered tag lines are kept for who must look at what was read.
  {
    // Written before the checks that follow, so it is there even when the file is then refused.
    // Each reading replaces the previous content.
    std::ofstream travail(KELChemin::GetCheminTempUtilisateur() + "/OFX_OFC_TRF.ofx", std::ios::binary | std::ios::trunc);
    for (const std::string& t : l) travail << t << "\r\n";
  }
  TResultatOFX r;
  // Tested before the dates: a file without operations is not an error thrown but a result with
  // SansOperation set, its message already in Erreurs, on which the caller stops.
  if (ChercherBalise(l, 0, "STMTTRN") == std::string::npos) {
    Erreurs.Ajouter("Aucune opération dans ce fichier !");
    r.SansOperation = true;
    return r;
  }
  if (!DateOFX(ValeurBalise(l, 0, l.size(), "DTSTART"), r.Debut))
    throw EGestion("Fichier incorrect : Date début relevé inexistante ou invalide");
  if (!DateOFX(ValeurBalise(l, 0, l.size(), "DTEND"), r.Fin))
    throw EGestion("Fichier incorrect : Date fin relevé inexistante ou invalide");
  size_t pos = 0;
  for (;;) {
    const size_t debut = ChercherBalise(l, pos, "STMTTRN");
    if (debut == std::string::npos) break;
    // The block runs from its opening to the next closing tag, and the values below are searched
    // inside these bounds only, so a tag missing here is not taken from the next operation.
    const size_t fin = ChercherBalise(l, debut, "/STMTTRN");
    if (fin == std::string::npos || fin == debut) throw EGestion("Fichier incorrect : probleme de balisage d'opération");
    const std::string poste = ValeurBalise(l, debut, fin, "DTPOSTED");
    TDateTime d = 0;
    if (!DateOFX(poste, d)) throw EGestion("Fichier incorrect : Date d'opération inexistante ou invalide");
    // From yyyymmdd to the ddmmyy of the memo: "20240115" gives "15", "01" and "24", so "150124".
    const std::string date = poste.substr(6, 2) + poste.substr(4, 2) + poste.substr(2, 2);
    std::string nom = TexteOFX(ValeurBalise(l, debut, fin, "NAME"));
    // An operation without a name is labelled as a cheque, with its number when CHECKNUM is
    // present.
    if (Trim(nom).empty()) nom = "Chèque n°" + TexteOFX(ValeurBalise(l, debut, fin, "CHECKNUM"));
    const std::string memo = TexteOFX(ValeurBalise(l, debut, fin, "MEMO"));
    std::string montant = ValeurBalise(l, debut, fin, "TRNAMT");
    montant.erase(std::remove(montant.begin(), montant.end(), ' '), montant.end());
    // A missing amount counts as zero: the operation is kept, with 0 on both sides.
    if (montant.empty()) montant = "0";
    Currency m;
    if (!TryStrToCurr(Decimal(montant), m)) {
      Erreurs.Ajouter(Format("Opération du %s/%s/%s \"%s\" : montant \"%s\" incorrect, opération non importée !",
                             date.substr(0, 2), date.substr(2, 2), date.substr(4, 2), Trim(nom), montant));
      // The position must move past this block before going on; otherwise the next search would
      // find the same operation again, without end.
      pos = fin;
      continue;
    }
    // The sign is read from the text and the amount is then made positive, because the memo has
    // one column for debit and one for credit. "-12.50" gives 12.50 in debit and "0" in credit,
    // and lowers Mouvements by 12.50.
    const bool debit = montant[0] == '-';
    const Currency absolu = m < Currency() ? -m : m;
    const std::string deb = debit ? MontantMemo(absolu) : "0", cre = debit ? "0" : MontantMemo(absolu);
    r.Mouvements += debit ? -absolu : absolu;
    // Eleven fields: code (empty here), operation date, value date, label, piece (empty), two
    // empty ones, debit, credit, an empty one, complement. LireFichierTexte writes the same order,
    // so a change in one must be made in the other. OFX gives one date here, used for both.
    r.Memo.push_back(";" + date + ";" + date + ";" + nom + ";;;;" + deb + ";" + cre + ";;" + memo);
    // Tested after the addition: 5000 operations pass and the 5001st refuses the file.
    if (r.Memo.size() > MaxOperationsOFX) throw EGestion("Fichier incorrect : Fichier trop gros pour être importé");
    pos = fin;
  }
  return r;
}

// Reads, looks for a duplicate, files, then checks the balance, in that order. False means nothing
// was filed; true can still come with messages in Erreurs, for skipped operations or a balance
// that does not agree.
bool ImporterFichierOFX(const std::string& Chemin, const TBanqueReleve& Banque, Currency SoldeInitial, Currency SoldeFinal,
                        const std::string& SoldeInitialSaisi, const std::string& SoldeFinalSaisi, bool Completer,
                        TListeErreurs& Erreurs) {
  TResultatOFX r;
  // Covers both the opening and the reading of the file: an EGestion from either is logged, shown
  // to the user and ends the import before the database is touched.
  try {
    r = LireOFX(pagescode::DepuisANSI(LireOctets(Chemin)), Erreurs);
  } catch (const EGestion& e) {
    KELLog::Signaler(e.what());
    AfficherMessage(e.what(), mtWarning, mbOKSeul);
    return false;
  }
  if (r.SansOperation) return false;
  int annee = 0, mois = 0, j = 0;
  DecodeDate(r.Debut, annee, mois, j);
  const std::string jour = Format("%d/%d/%d", j, mois, annee);
  // Reports the duplicate and returns false, so that both places that detect one can return its
  // result directly.
  auto deja = [&](const std::string& Cabinet, const std::string& Dossier) {
    Erreurs.Ajouter(Format("(REJ) Le relevé %s %s %s du %s est déjà présent  dans le cabinet %s - dossier : %s !", Banque.Etab,
                           Banque.Guichet, Banque.Compte, jour, Cabinet, Dossier));
    return false;
  };
  // A statement of the account filed from the same day with the same opening balance is this one again, as
  // the CFONB import judges it; but not the open statement a completing download adds to (a download from the
  // start of its period brings its lines again with the new ones): its lines decide, only those it lacks are
  // added, and it is "déjà présent" only when it holds them all.
  {
    // Found with the same function that CompleterReleveDossier calls later, so the statement
    // spared by the check below is the one that will be completed. It is 0 when a new statement
    // will be created, and none is spared.
    const int32_t aCompleter = Completer ? ReleveACompleter(Banque) : 0;
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "SELECT KEL_CODE, KEL_PERD, KEL_SLDD, CAB_CODE, DOS_CODE FROM KEL_BANQUE WHERE (KEL_BQBAN = :BAN) "
                                  "AND (KEL_BQGUI = :GUI) AND (KEL_BQCPT = :CPT) ORDER BY KEL_CODE",
                                  false);
    q->ParamByName("BAN").SetAsString(Banque.Etab);
    q->ParamByName("GUI").SetAsString(Banque.Guichet);
    q->ParamByName("CPT").SetAsString(Banque.Compte);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName("KEL_CODE").AsInteger() != aCompleter &&
          static_cast<int64_t>(q->FieldByName("KEL_PERD").AsDateTime()) == static_cast<int64_t>(r.Debut) &&
          q->FieldByName("KEL_SLDD").AsCurrency().Arrondir(2) == SoldeInitial.Arrondir(2))
        return deja(q->FieldByName("CAB_CODE").AsString(), q->FieldByName("DOS_CODE").AsString());
  }
  TReleveADeposer d;
  d.Banque = Banque;
  d.Debut = r.Debut;
  d.Fin = r.Fin;
  d.SoldeInitial = SoldeInitial;
  d.SoldeFinal = SoldeFinal;
  d.NomFic = Chemin;
  d.Memo = r.Memo;
  if (Completer) {
    // A 0 means that the open statement already held all the lines and was left unchanged.
    if (CompleterReleveDossier(d) == 0) return deja(CodeCabinetEnCours(), CodeDossierEnCours());
  } else {
    CreerReleveDossier(d);
  }
  DataModuleKELBank().RafraichirQueryKEL_BANQUE_Dossier();
  // Opening balance plus credits less debits should give the closing balance. With 100.00 typed
  // and movements of -30.00 and +5.00, 75.00 is expected. Operations dropped for a bad amount are
  // not in the sum, so they show up here as a gap.
  ControlerSolde(SoldeInitial + r.Mouvements, SoldeFinal, "Le total des mouvements n'est pas cohérent avec le solde final. ",
                 SoldeInitialSaisi, SoldeFinalSaisi, Erreurs);
  return true;
}

// ---- QIF ----------------------------------------------------------------------------------------------------

namespace {

// Whether the cents fit the 14 characters of a CFONB amount.
bool MontantCFONBPossible(int64_t Centimes) { return Centimes > -10000000000000LL && Centimes < 100000000000000LL; }

// Fourteen characters in both cases, the sign taking the place of a digit: 1250 gives
// "00000000001250" and -1250 gives "-0000000001250". MontantCFONBPossible must hold beforehand, as
// a longer text would shift the end of the record.
std::string MontantQIF(int64_t Centimes) {
  if (Centimes < 0) return "-" + Format("%013lld", static_cast<long long>(-Centimes));
  return Format("%014lld", static_cast<long long>(Centimes));
}

// Converted before being sized, because the positions of the record count bytes: an accented
// letter takes two bytes in UTF-8. Text too long is cut, text too short is filled with blanks.
std::string Cadre(std::string Texte, size_t Longueur) {
  Texte = pagescode::VersANSI(Texte);
  Texte.resize(Longueur, ' ');
  return Texte;
}

std::string AnsiVersUtf8(const std::string& Octets) { return pagescode::DepuisANSI(Octets); }

// The three numbers of a QIF date in the file's order, the year made four digits. False when it is not
// three numbers (the year of two or four digits) or the year is outside 1980 to 2079.
bool PartiesDateQIF(const std::string& Texte, int& Premier, int& Second, int& Annee) {
  std::string t = Texte;
  // Noted before the separators are made alike, since the apostrophe later decides the century.
  const bool apostrophe = t.find('\'') != std::string::npos;
  for (char& c : t)
    if (c == '\'' || c == '-' || c == '.') c = '/';
  std::vector<int> parties;
  std::vector<size_t> chiffres;
  size_t debut = 0;
  // Reading goes up to a fourth part so that "1/2/24/5" is seen as having too many and refused,
  // not shortened to its first three.
  while (parties.size() < 4) {
    const size_t fin = std::min(t.find('/', debut), t.size());
    const std::string p = Trim(t.substr(debut, fin - debut));
    // At most four digits and nothing else, so std::stoi can neither throw nor overflow.
    if (p.empty() || p.size() > 4 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    parties.push_back(std::stoi(p));
    chiffres.push_back(p.size());
    if (fin == t.size()) break;
    debut = fin + 1;
  }
  if (parties.size() != 3 || chiffres[0] > 2 || chiffres[1] > 2 || (chiffres[2] != 2 && chiffres[2] != 4)) return false;
  int annee = parties[2];
  // Without apostrophe, 00 to 79 are in the 2000s and 80 to 99 in the 1900s: "79" is 2079 and "80"
  // is 1980. With an apostrophe the year is in the 2000s, so "'99" gives 2099, which the range
  // below refuses.
  if (chiffres[2] == 2) annee += apostrophe || annee <= 79 ? 2000 : 1900;
  if (annee < 1980 || annee > 2079) return false;
  Premier = parties[0];
  Second = parties[1];
  Annee = annee;
  return true;
}

// A QIF date "dd/mm/yyyy", "dd/mm/yy" or "d/ m'yy" (Quicken's apostrophe for the years from 2000), as the
// "ddmmyy" of a CFONB record. False when it is no date, or a year the two digits of the record cannot carry
// (they read 1980 to 2079).
bool DateQIF(const std::string& Texte, TDateTime& Date, std::string& JJMMAA) {
  int jour = 0, mois = 0, annee = 0;
  // The first number is taken as the day here; DateMoisJour takes it as the month. "5/ 3'24" gives
  // "050324".
  if (!PartiesDateQIF(Texte, jour, mois, annee) || !TryEncodeDate(annee, mois, jour, Date)) return false;
  JJMMAA = Format("%02d%02d%02d", jour, mois, annee % 100);
  return true;
}

// A date that is one only when read month first ("01/15/2024"): the file is written month/day.
bool DateMoisJour(const std::string& Texte) {
  int premier = 0, second = 0, annee = 0;
  TDateTime d = 0;
  // A second number above 12 cannot be a month, so "01/15/2024" settles the question, while
  // "05/06/2024" reads both ways and gives false.
  return PartiesDateQIF(Texte, premier, second, annee) && second > 12 && TryEncodeDate(annee, premier, second, d);
}

// A QIF amount in cents, as Quicken ("-1,234.56") or a French bank ("-1 234,56", "-1.234,56") writes it: the
// last "," or "." followed by one or two digits is the decimal separator, every other one, and the blanks,
// separate thousands. False for anything else (letters, more than two decimals, no digit, too many digits):
// such an amount is not read as the number its digits would make.
bool LireMontantQIF(std::string Texte, int64_t& Centimes) {
  // The no-break space, the narrow no-break space and the plain blank, the first two as their
  // UTF-8 bytes: the text must already be decoded.
  for (const char* blanc : {"\xC2\xA0", "\xE2\x80\xAF", " "})
    for (size_t p = Texte.find(blanc); p != std::string::npos; p = Texte.find(blanc)) Texte.erase(p, std::strlen(blanc));
  bool negatif = false;
  if (!Texte.empty() && (Texte[0] == '-' || Texte[0] == '+')) {
    negatif = Texte[0] == '-';
    Texte.erase(0, 1);
  }
  const size_t separateur = Texte.find_last_of(",.");
  std::string entiers = Texte, decimales;
  if (separateur != std::string::npos) {
    const size_t apres = Texte.size() - separateur - 1;
    // One or two digits after the last separator are decimals; exactly three mean thousands.
    // "-1.234,56" gives "1.234" and "56", so -123456 cents, while "1.234" stays whole and gives
    // 123400.
    if (apres == 1 || apres == 2) {
      entiers = Texte.substr(0, separateur);
      decimales = Texte.substr(separateur + 1);
    } else if (apres != 3 || Texte.find_first_not_of("0,.") == separateur + 1) {
      return false;  // "0.125": three decimals, not a thousands separator
    }
  }
  entiers.erase(std::remove_if(entiers.begin(), entiers.end(), [](char c) { return c == ',' || c == '.'; }), entiers.end());
  const bool sansDecimales = decimales.empty();
  // Filled to two digits so that the digits joined together count cents: "12,5" gives "12" and
  // "50", so 1250.
  decimales.resize(2, '0');
  const std::string chiffres = (entiers.empty() ? "0" : entiers) + decimales;
  // Refuses an empty text or a lone sign; ",50" passes and gives 50 cents.
  if (entiers.empty() && sansDecimales) return false;
  // Seventeen digits fit in 64 bits, so std::stoll cannot overflow on what passes here.
  if (chiffres.size() > 17 ||
      !std::all_of(chiffres.begin(), chiffres.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  Centimes = std::stoll(chiffres) * (negatif ? -1 : 1);
  return true;
}

// The sections of a QIF file that hold an account's transactions.
bool SectionRegistre(const std::string& Type) {
  const std::string t = UpperCase(Trim(Type));
  return t == "BANK" || t == "CASH" || t == "CCARD" || t == "OTH A" || t == "OTH L" || t == "INVST";
}

// A transaction as read, before it becomes records. Ligne serves for the messages and to keep the
// file's order within a day; Montant is in cents, negative for a debit.
struct TOperationQIF {
  int32_t Ligne = 0;  // of its first line
  TDateTime Date = 0;
  std::string JJMMAA, Libelle, Complement;
  int64_t Montant = 0;
};

}  // namespace

// Works in two passes: it reads the transactions into a list, then sorts them and writes
// fixed-width records with a running balance. Lines come in as UTF-8, and texts go out in the ANSI
// code page. An empty result means that the file was refused or gave no operation; the reasons are
// in Erreurs.
TStringList ConvertirQIFEnCFONB(const TStringList& Lignes, const TBanqueReleve& Banque, Currency SoldeInitial,
                                TListeErreurs& Erreurs) {
  // Only the transactions of the account registers become operations; the other sections (category and
  // class lists, memorized transactions, the account list...) are skipped, each kind said once. A file
  // without any "!Type:" line is one register.
  std::vector<TOperationQIF> operations;
  std::set<std::string> sectionsIgnorees;
  // What the reading reports waits for the end of the file: a file written month/day is refused whole, said
  // by one line in place of the dates it would make refused or wrong.
  TListeErreurs lues;
  int32_t ligneMoisJour = 0;
  std::string dateMoisJour;
  bool registre = true;
  // The transaction being read.
  TOperationQIF op;
  bool commencee = false, avecM = false, avecDate = false, avecMontant = false, incorrecte = false;
  int32_t ligneDate = 0;
  std::string texteDate;
  // The text is split after the code letter: the first 31 bytes are the label, the next 118 at
  // most the complement.
  auto libelles = [&](const std::string& L) {
    op.Libelle = Trim(L.substr(1, 31));
    op.Complement = L.size() > 32 ? Trim(L.substr(32, 118)) : std::string();
  };
  auto recommencer = [&]() {
    op = TOperationQIF{};
    commencee = avecM = avecDate = avecMontant = incorrecte = false;
    texteDate.clear();
  };
  // Called at a section header and at the end of the file, where a transaction still open has lost
  // its "^". It also clears the state, so that nothing leaks into the next section.
  auto inachevee = [&]() {
    if (commencee)
      lues.Ajouter(Format("(REJ) Ligne %d : opération sans fin (\"^\"), non importée !", op.Ligne));
    recommencer();
  };
  int32_t numero = 0;
  for (const std::string& l : Lignes) {
    // Counted before blank lines are skipped, so the numbers in the messages are those of the
    // file.
    ++numero;
    if (Trim(l).empty()) continue;
    if (l[0] == '!') {
      const std::string entete = Trim(l);
      const std::string haut = UpperCase(entete);
      // Option lines neither change the section nor end the transaction being read.
      if (haut.rfind("!OPTION:", 0) == 0 || haut.rfind("!CLEAR:", 0) == 0) continue;
      inachevee();
      registre = haut.rfind("!TYPE:", 0) == 0 && SectionRegistre(entete.substr(6));
      // insert tells whether the header is new, which limits the message to one per kind of
      // section. The upper-case form is compared, and the file's own spelling is shown.
      if (!registre && sectionsIgnorees.insert(haut).second)
        lues.Ajouter(Format("(AVE) Section \"%s\" du fichier ignorée : elle ne contient pas d'opérations bancaires.", entete));
      continue;
    }
    if (!registre) continue;
    // Any line other than "^" opens a transaction, whatever its letter, and gives it its line
    // number.
    if (l[0] != '^' && !commencee) {
      commencee = true;
      op.Ligne = numero;
    }
    switch (l[0]) {
      case 'D':
        avecDate = true;
        ligneDate = numero;
        texteDate = Trim(l.substr(1));
        // The first such date is remembered even if its transaction is refused for something else:
        // it tells how the whole file is written.
        if (ligneMoisJour == 0 && DateMoisJour(texteDate)) {
          ligneMoisJour = numero;
          dateMoisJour = texteDate;
        }
        break;
      case 'T': {
        const std::string t = Trim(l.substr(1));
        avecMontant = true;
        // Reported at once, while the line number is at hand. The flag then keeps the transaction
        // out at "^" without a second message.
        if (!LireMontantQIF(t, op.Montant) || !MontantCFONBPossible(op.Montant)) {
          lues.Ajouter(Format("(REJ) Ligne %d : montant \"%s\" incorrect, opération non importée !", numero, t));
          incorrecte = true;
        }
        break;
      }
      case 'M':
        // M takes precedence over P in either order: it overwrites a label set by P, and a P that
        // comes after it is ignored.
        libelles(l);
        avecM = true;
        break;
      case 'P':
        if (!avecM) libelles(l);
        break;
      case '^': {
        if (!commencee) break;  // an empty transaction: nothing
        // The tests form a chain so that a refused transaction gets a single message, the first
        // reason that applies.
        if (incorrecte) {
          // Reported with its amount line.
        } else if (!avecDate) {
          lues.Ajouter(Format("(REJ) Ligne %d : opération sans date, non importée !", op.Ligne));
        } else if (!DateQIF(texteDate, op.Date, op.JJMMAA)) {
          lues.Ajouter(Format("(REJ) Ligne %d : date \"%s\" incorrecte, opération non importée !", ligneDate, texteDate));
        } else if (!avecMontant) {
          lues.Ajouter(Format("(REJ) Ligne %d : opération sans montant, non importée !", op.Ligne));
        } else {
          operations.push_back(op);
        }
        recommencer();
        break;
      }
      default: break;
    }
  }
  inachevee();
  // Dates such as "05/06/2024" in the same file would pass as day/month with the wrong meaning, so
  // no operation is kept. The messages gathered in lues are dropped, and this one stands for them.
  if (ligneMoisJour != 0) {
    Erreurs.Ajouter(Format("(REJ) Ligne %d : la date \"%s\" se lit mois/jour : les dates de ce fichier sont écrites "
                           "mois/jour et non jour/mois, fichier non importé !",
                           ligneMoisJour, dateMoisJour));
    return {};
  }
  for (const std::string& l : lues.Lignes()) Erreurs.Ajouter(l);

  // The operations in date order (the file's order within a day), one "01" and one "07" a day around that
  // day's operations: the first "01" carries the typed balance, each "07" the balance after its day.
  std::sort(operations.begin(), operations.end(), [](const TOperationQIF& A, const TOperationQIF& B) {
    return std::tie(A.Date, A.Ligne) < std::tie(B.Date, B.Ligne);
  });
  TStringList enregs;
  // Rounded first, then divided by 100 to come down from the raw value to cents: the last two raw
  // digits are then zeros and the integer division loses nothing.
  int64_t solde = SoldeInitial.Arrondir(2).Brut() / 100;
  if (!MontantCFONBPossible(solde)) {
    Erreurs.Ajouter("(REJ) Solde initial hors limites, aucune opération importée !");
    return enregs;
  }
  std::string dernier;  // the day's last record
  for (size_t i = 0; i < operations.size(); ++i) {
    const TOperationQIF& o = operations[i];
    // Checked before the records are built: a refused operation writes nothing and leaves the
    // balance as it was.
    if (!MontantCFONBPossible(solde + o.Montant)) {
      Erreurs.Ajouter(Format("(REJ) Ligne %d : solde hors limites, opération non importée !", o.Ligne));
    } else {
      // A record of 120 characters, counted from 0: bank at 2, branch at 11, currency at 16,
      // account at 21, date at 34, blanks from 40, amount at 90 and sixteen zeros from 104. The
      // replacements below rely on these positions and keep the length.
      const std::string ancien = "01" + Cadre(Banque.Etab, 5) + "0000" + Cadre(Banque.Guichet, 5) + "EUR00" +
                                 Cadre(Banque.Compte, 11) + "00" + o.JJMMAA + std::string(50, ' ') + MontantQIF(solde) +
                                 std::string(16, '0');
      // An empty dernier means that this day has no record yet, so the opening record goes out
      // here, with the balance before its first operation.
      if (dernier.empty()) enregs.push_back(ancien);
      std::string r = ancien;
      r.replace(0, 2, "04");
      r.replace(48, 31, Cadre(o.Libelle.empty() ? "Pas de libellé." : o.Libelle, 31));
      r.replace(90, 14, MontantQIF(o.Montant));
      enregs.push_back(r);
      dernier = r;
      // The complement follows in a "05" record copied from its operation, so it carries the same
      // bank, account and date.
      if (!o.Complement.empty()) {
        std::string c = r;
        c.replace(0, 2, "05");
        c.replace(45, 3, "LCC");
        c.replace(48, 70, Cadre(o.Complement, 70));
        enregs.push_back(c);
        dernier = c;
      }
      solde += o.Montant;
    }
    // Placed outside the else, so that a day whose last operation is refused is still closed. From
    // 100.00, operations of -30.00 and +5.00 on one day give "01" with 10000, "04" with -3000,
    // "04" with 500 and "07" with 7500.
    if (!dernier.empty() && (i + 1 == operations.size() || operations[i + 1].Date != o.Date)) {
      dernier.replace(0, 2, "07");
      dernier.replace(90, 14, MontantQIF(solde));
      enregs.push_back(dernier);
      dernier.clear();
    }
  }
  return enregs;
}

// Converts the QIF file into a temporary CFONB file and hands that to AjoutReleve, so the filing
// goes through the data module and not through CreerReleveDossier.
void ImporterFichierQIF(const std::string& Chemin, const TBanqueReleve& Banque, Currency SoldeInitial, bool AjoutLigne) {
  TDataModuleKELBank& m = DataModuleKELBank();
  m.RafraichirTableKELBanqueCommune();
  m.FormIntErreurs().Caption = "Erreurs constatées dans le fichier";
  // Written in the Windows code page, or in UTF-8 behind its byte order mark; lines ended by CR LF, LF, or CR
  // alone (the old Macintosh exports).
  std::string octets = LireOctets(Chemin);
  const std::string texte = octets.rfind("\xEF\xBB\xBF", 0) == 0 ? octets.substr(3) : AnsiVersUtf8(octets);
  const TStringList enregs =
      ConvertirQIFEnCFONB(KELFichier::DecouperLignes(texte), Banque, SoldeInitial, m.FormIntErreurs().Liste());
  const std::string travail = KELChemin::GetCheminTempUtilisateur() + "/" + std::filesystem::path(Chemin).filename().string();
  {
    // The block around the stream closes it, so the records are written out before AjoutReleve is
    // given the path.
    std::ofstream f(travail, std::ios::binary | std::ios::trunc);
    for (const std::string& r : enregs) f << r << "\r\n";
  }
  // Removes the temporary file when the function ends, even by an exception from AjoutReleve. The
  // error_code form of remove is used so that a failed deletion does not throw from the
  // destructor.
  struct TSuppression {
    std::string Chemin;
    ~TSuppression() {
      std::error_code e;
      std::filesystem::remove(Chemin, e);
    }
  } suppression{travail};
  m.AjoutReleve(travail, AjoutLigne, trTousReleves, false, nullptr);
  m.RafraichirQueryKEL_BANQUE_Dossier();
}

// ---- Text layouts ------------------------------------------------------------------------------------------

TInterfaceTexte LireInterfaceTexte(const std::string& Code) {
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT * FROM KEL_BANQUE_INTERFACE WHERE KEL_BQI_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  q->First();
  if (q->Eof()) throw EGestion(Format("Interface \"%s\" non trouvée !", Code));
  TInterfaceTexte i;
  i.Code = Code;
  i.Libelle = q->FieldByName("KEL_BQI_LIB_INT").AsString();
  i.Separateur = Trim(q->FieldByName("KEL_BQI_SEP").AsString());
  i.FormatDate = Trim(q->FieldByName("KEL_BQI_FORMAT_DATE").AsString());
  // Number of lines to skip at the top of the file. The fields that follow are column numbers
  // counted from 1, as Champ reads them.
  i.Entete = q->FieldByName("KEL_BQI_ENTETE").AsInteger();
  i.Date = q->FieldByName("KEL_BQI_DATE").AsInteger();
  i.LibelleCol = q->FieldByName("KEL_BQI_LIBELLE").AsInteger();
  i.Debit = q->FieldByName("KEL_BQI_DEBIT").AsInteger();
  i.Credit = q->FieldByName("KEL_BQI_CREDIT").AsInteger();
  i.Piece = q->FieldByName("KEL_BQI_PIECE").AsInteger();
  i.DateValeur = q->FieldByName("KEL_BQI_DATE_VALEUR").AsInteger();
  i.CodeOperation = q->FieldByName("KEL_BQI_CODE_OPERATION").AsInteger();
  return i;
}

std::vector<TStringList> EnregistrementsTexte(const TStringList& Lignes, const TInterfaceTexte& I) {
  // "TAB" in either case selects the tabulation; any other setting, an empty one included, gives
  // the semicolon.
  const char sep = UpperCase(I.Separateur) == "TAB" ? '\t' : ';';
  std::vector<TStringList> enregs;
  // A quoted field may run over several lines: the lines are gathered while the quotes are not balanced,
  // and the quotes are read on the gathered record, so that a ";" inside them stays in its field.
  std::string courant;
  size_t guillemets = 0;
  bool enCours = false;
  for (size_t n = 0; n < Lignes.size(); ++n) {
    // The line number counts from 1: with Entete at 2, the first two lines are skipped.
    if (static_cast<int64_t>(n + 1) <= I.Entete) continue;
    courant += (enCours ? "\n" : "") + Lignes[n];
    guillemets += static_cast<size_t>(std::count(Lignes[n].begin(), Lignes[n].end(), '"'));
    enCours = true;
    // An odd number of quotes means that a field is still open, so the next line belongs to it.
    // The last line ends the record in any case, so that an unclosed quote does not lose the
    // gathered text.
    if (guillemets % 2 == 1 && n + 1 < Lignes.size()) continue;
    // Must come before the quotes are erased on the next line, since they tell which semicolons
    // belong to a field.
    std::string r = RetirerCarEntreGuillemets(courant, ';', '"', ' ');
    r.erase(std::remove(r.begin(), r.end(), '"'), r.end());
    TStringList champs;
    size_t debut = 0;
    for (;;) {
      const size_t fin = r.find(sep, debut);
      // Empty fields are kept, so the column numbers stay right: "a;;b" gives three fields, the
      // second one empty.
      champs.push_back(r.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
      if (fin == std::string::npos) break;
      debut = fin + 1;
    }
    enregs.push_back(champs);
    courant.clear();
    guillemets = 0;
    enCours = false;
  }
  return enregs;
}

std::vector<TStringList> ApercuFichierTexte(const std::string& Chemin, const std::string& Separateur) {
  TInterfaceTexte i;
  i.Separateur = Separateur;
  std::vector<TStringList> lignes;
  // Each line is split as a list of its own. It is then the last line, so front() has a record
  // even when a quote is left open, but a field running over several lines shows as several rows.
  for (const std::string& l : Lignes(AnsiVersUtf8(LireOctets(Chemin)))) lignes.push_back(EnregistrementsTexte({l}, i).front());
  return lignes;
}

namespace {

// Columns count from 1. Zero, for a column the layout does not have, and a number beyond the end
// of a short record both give an empty text.
std::string Champ(const TStringList& C, int32_t Colonne) {
  return Colonne >= 1 && static_cast<size_t>(Colonne) <= C.size() ? C[static_cast<size_t>(Colonne) - 1] : std::string();
}

// Brings a date to ddmmyy without checking it; DateValide does that afterwards. Without a format
// the slashes are removed and the digits cut by position: "15/01/2024" becomes "15012024", then
// "150124".
std::string DateTexte(const std::string& Valeur, const std::string& Format) {
  std::string v = Trim(Valeur);
  if (v.empty()) return "";
  std::string jour, mois, annee;
  if (!Format.empty()) {
    DecomposerDateFormat(Format, v, annee, jour, mois);
    mois = mois.substr(0, 2);
  } else {
    v.erase(std::remove(v.begin(), v.end(), '/'), v.end());
    jour = v.substr(0, 2);
    mois = v.size() > 2 ? v.substr(2, 2) : "";
    annee = v.size() > 4 ? v.substr(4) : "";
  }
  if (annee.size() == 4) annee = annee.substr(2);
  return jour + mois + annee;
}

std::string MontantTexte(std::string V) {
  std::string r;
  for (size_t i = 0; i < V.size(); ++i) {
    // The source text is UTF-8, where the euro sign takes three bytes: two are skipped here and
    // the loop skips the third.
    if (V.compare(i, 3, "€") == 0) {
      i += 2;
      continue;
    }
    const char c = V[i];
    if (c == ' ' || c == 'E' || c == 'F' || static_cast<unsigned char>(c) == 0xA0) continue;
    r += c == '.' ? FormatSettings().DecimalSeparator : c;
  }
  // A non-breaking blank read from the ANSI page is two bytes in UTF-8.
  r = StringReplace(r, "\xC2", "", rfReplaceAll);
  // An empty cell counts as zero, so a line filled in only one of the two amount columns can be
  // read. With a comma as separator, "1 234.50 €" gives "1234,50".
  return r.empty() ? "0" : r;
}

// An empty date is accepted, as a layout may have no value date column.
bool DateValide(const std::string& D) {
  TDateTime t = 0;
  return D.empty() || LireDateJJMMAA(D, false, t);
}

}  // namespace

// Turns the records into memo lines and adds credits less debits into Mouvements, reset first. A
// line with a bad date or amount is reported and left out, and the others go on.
TStringList LireFichierTexte(const TStringList& Lignes, const TInterfaceTexte& I, Currency& Mouvements, TListeErreurs& Erreurs) {
  TStringList memo;
  Mouvements = Currency();
  for (const TStringList& c : EnregistrementsTexte(Lignes, I)) {
    const std::string date = DateTexte(Champ(c, I.Date), I.FormatDate);
    const std::string valeur = DateTexte(Champ(c, I.DateValeur), I.FormatDate);
    std::string libelle = Champ(c, I.LibelleCol);
    // A quoted field may contain line breaks, and a memo separates its operations by them: one
    // left here would cut the operation in two.
    std::replace(libelle.begin(), libelle.end(), '\n', ' ');
    std::replace(libelle.begin(), libelle.end(), '\r', ' ');
    std::string complement;
    // The label keeps its first 50 bytes and the rest goes to the last field of the memo line, so
    // a long text is not lost.
    if (libelle.size() > 50) {
      complement = libelle.substr(50);
      libelle = libelle.substr(0, 50);
    }
    const std::string piece = Champ(c, I.Piece).substr(0, 16);
    std::string code = Champ(c, I.CodeOperation);
    // A single character is brought to two: "7" becomes "07".
    if (code.size() == 1) code = "0" + code;
    const std::string debitTexte = MontantTexte(Champ(c, I.Debit));
    // A Credit column of 0 means that the layout has one signed amount, read from the Debit
    // column.
    const std::string creditTexte = I.Credit != 0 ? MontantTexte(Champ(c, I.Credit)) : "0";
    Currency debit, credit;
    if (!DateValide(date) || !DateValide(valeur) || !TryStrToCurr(debitTexte, debit) || !TryStrToCurr(creditTexte, credit)) {
      Erreurs.Ajouter(Format("Une date ou un montant est incorrect :  \"Date d'opération = %s\", \"Date de valeur = %s\", "
                             "\"Montant débit = %s\", \"Montant crédit = %s\" !",
                             date, valeur, debitTexte, creditTexte));
      continue;
    }
    // Lines without an amount are passed over without a message, since empty cells read as zero.
    if (debit == Currency() && credit == Currency()) continue;
    // With two columns the debit may be written with a minus, which is removed. With one column
    // the sign decides: -12 gives a debit of 12, and 12 moves over to the credit.
    if (I.Credit != 0) {
      if (debit < Currency()) debit = -debit;
    } else if (debit < Currency()) {
      debit = -debit;
    } else {
      credit = debit;
      debit = Currency();
    }
    Mouvements += credit - debit;
    memo.push_back(ChampMemo(code) + ";" + date + ";" + valeur + ";" + ChampMemo(libelle) + ";" + ChampMemo(piece) + ";;;" +
                   MontantMemo(debit) + ";" + MontantMemo(credit) + ";;" + ChampMemo(complement));
  }
  return memo;
}

// Modele brings the bank identity, the period and the balances; the file gives just its path and
// its lines. The statement is filed even when lines were refused, and the balance check then shows
// the gap. Returns the code of the new statement.
int32_t ImporterFichierTexte(const std::string& Chemin, const TInterfaceTexte& I, const TReleveADeposer& Modele,
                             const std::string& SoldeInitialSaisi, const std::string& SoldeFinalSaisi, TListeErreurs& Erreurs) {
  Currency mouvements;
  TReleveADeposer r = Modele;
  r.NomFic = Chemin;
  r.Memo = LireFichierTexte(Lignes(AnsiVersUtf8(LireOctets(Chemin))), I, mouvements, Erreurs);
  const int32_t code = CreerReleveDossier(r);
  DataModuleKELBank().RafraichirQueryKEL_BANQUE_Dossier();
  ControlerSolde(r.SoldeInitial + mouvements, r.SoldeFinal, "Le total des mouvements est incorrect avec le solde final. ",
                 SoldeInitialSaisi, SoldeFinalSaisi, Erreurs);
  return code;
}

}  // namespace kel
