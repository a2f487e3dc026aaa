// The paste of entries (see CollerEcriture.h).
#include "entries/forms/CollerEcriture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/forms/FenetresSaisie.h"
#include "data/U_KELTable.h"
#include "vat/common/OutilsTVA.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Empty pieces are kept, so column positions hold: "a", tab, tab, "b" gives three pieces, and an
// empty text gives one empty piece, never an empty vector.
std::vector<std::string> CouperColle(const std::string& Texte, char Separateur) {
  std::vector<std::string> r;
  std::string courant;
  for (const char c : Texte) {
    if (c == Separateur) {
      r.push_back(courant);
      courant.clear();
    } else {
      courant += c;
    }
  }
  r.push_back(courant);
  return r;
}

bool EstBooleenColle(const std::string& V) {
  const std::string m = UpperCase(Trim(V));
  return m == "VRAI" || m == "TRUE" || m == "FAUX" || m == "FALSE";
}

// A blank cell reads as zero. A text without digit reaches StrToCurr unchanged, and a failed
// conversion is left to the caller, whose try block turns it into a listed warning.
Currency MontantColle(const std::string& V) {
  const std::string n = NormaliserMontantColle(V);
  if (Trim(n).empty()) return Currency();
  return StrToCurr(n);
}

// "471" padded, the suspense account of a balancing or of an account outside the reference chart.
std::string CompteAttente() { return CompleterZerosCompte("471"); }

// The long work of a command in the wait window "Patientez", its bar advanced one step per row or clipboard line.
void EnAttenteColler(const char* Texte, int Pas, const std::function<void(TAttente&)>& Travail) {
  // The work is held by reference to this function's locals and argument. Callers such as Coller
  // read their result right after the call, so the work must be over when Executer returns.
  TAttente attente("AttenteColler");
  attente.SetTitre("Patientez");
  attente.SetTexte(Texte);
  attente.SetValeurMax(Pas);
  attente.SurTraitement = [&](TAttente*) { Travail(attente); };
  attente.Executer();
}
void AvancerColler(TAttente& A) { A.SetPosition(A.Position() + 1); }

std::string TexteMontant(Currency C) { return FloatToStrFixe(C.EnDouble(), 2); }

}  // namespace

// Drops the currency marks and blanks and turns the dot into a comma, the decimal sign used from
// here on. "1 234.50 F" loses its two blanks and the F, and comes out as "1234,50".
std::string NormaliserMontantColle(const std::string& Valeur) {
  const std::string t = Trim(Valeur);
  // A lone "-" is how a spreadsheet shows a zero.
  if (t == "-") return "0";
  // Without this test a word made of the letters dropped below would pass for an amount: "Fee"
  // would lose its three letters and become "0". Returned untouched, it is classed as text.
  if (!t.empty() && std::none_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return Valeur;
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == ' ') continue;
    // The euro sign and the no-break blank, as UTF-8 bytes.
    if (t.compare(i, 3, "\xE2\x82\xAC") == 0 || t.compare(i, 3, "\xE2\x80\xAF") == 0) {
      // With the loop's own step this passes over the three bytes of the sequence; stopping short
      // would leave stray bytes in the amount.
      i += 2;
      continue;
    }
    if (t.compare(i, 2, "\xC2\xA0") == 0) {
      ++i;
      continue;
    }
    r += c == '.' ? ',' : static_cast<char>(c);
  }
  if (r == "-") r.clear();
  // A blank value ends here as "0", which is why GenreValeurCollee classes an empty cell as an
  // amount.
  return r.empty() ? "0" : r;
}

// Tries the date, then the boolean words, then the amount; what is left is text. An empty cell
// comes out as Montant, so a caller that must tell blank from zero has to test for blank itself.
TGenreValeurCollee GenreValeurCollee(const std::string& Valeur) {
  TDateTime d = 0;
  if (TryStrToDate(Trim(Valeur), d)) return TGenreValeurCollee::Date;
  if (EstBooleenColle(Valeur)) return TGenreValeurCollee::Booleen;
  const std::string n = NormaliserMontantColle(Valeur);
  // Checks the characters and not the layout: digits, commas and a minus in first place. "-12,5"
  // is an amount, while "12-5" and "471A" are text.
  bool numerique = !n.empty();
  for (size_t i = 0; i < n.size(); ++i)
    if (!((n[i] >= '0' && n[i] <= '9') || n[i] == ',' || (i == 0 && n[i] == '-'))) numerique = false;
  return Trim(n).empty() || numerique ? TGenreValeurCollee::Montant : TGenreValeurCollee::Texte;
}

// Builds the in-memory holding table. The fields are declared before Open, and the string ones get
// a size of 60.
TCollerEcriture::TCollerEcriture() {
  const std::pair<const char*, TFieldType> champs[] = {
      {"LE_CODE", ftInteger},    {"ECR_CODE", ftInteger},  {"LE_DATE", ftDateTime},  {"LE_PIECE", ftString},
      {"CPT_CODE", ftString},    {"LE_LIB", ftString},     {"LE_LET", ftString},     {"ECR_EXT", ftBoolean},
      {"LE_DEB_PIV", ftCurrency}, {"LE_CRE_PIV", ftCurrency}, {"LE_ORDRE", ftInteger}, {"TVA_CODE", ftString},
      {"LE_FACTURE", ftString}};
  for (const auto& [nom, type] : champs) FTable.FieldDefs().Add(nom, type, type == ftString ? 60 : 0);
  FTable.Open();
}

// Loads what the grouping, balancing and posting need of the journal. The code is kept in FJournal
// even when no row is found, so that Controler can look it up again and name it in its refusal.
bool TCollerEcriture::ChargerJournal(const std::string& Code) {
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT JNL_LIB, JNL_TYPE, JNL_NATURE, JNL_MON, JNL_CF0 FROM JOURNAL WHERE JNL_CODE = :J",
                                false);
  q->ParamByName("J").SetAsString(Code);
  q->Open();
  FJournal = Code;
  if (q->IsEmpty()) {
    // Nothing of the previous journal may survive a failed lookup: ClorreEcriture would otherwise
    // balance with the old account, and Generer would post in the old currency.
    FLibelle.clear();
    FNature = 0;
    FCF0.clear();
    FDeviseJournal = false;
    FMonnaieJournal = "E";
    if (FMode != "P" && FMode != "B") SetModeJournal("B");
    return false;
  }
  FLibelle = q->FieldByName("JNL_LIB").AsString();
  FNature = q->FieldByName("JNL_NATURE").AsInteger();
  FCF0 = Trim(q->FieldByName("JNL_CF0").AsString());
  FMonnaieJournal = Trim(q->FieldByName("JNL_MON").AsString());
  // True only for a non-blank currency, which is what lets Generer take the first character of
  // FMonnaieJournal without testing its length.
  FDeviseJournal = !FMonnaieJournal.empty() && FMonnaieJournal != "E";
  const std::string type = Trim(q->FieldByName("JNL_TYPE").AsString());
  // The first letter of the type is the mode. A blank type leaves the current mode as it is; a
  // different one renumbers the held lines through Regrouper.
  if (!type.empty()) SetModeJournal(type.substr(0, 1));
  return true;
}

// The early return matters: regrouping rewrites the entry numbers of the table, so loading a
// journal of the same mode must not trigger it. FMode is set first because Regrouper reads it.
void TCollerEcriture::SetModeJournal(const std::string& Mode) {
  if (Mode == FMode) return;
  FMode = Mode;
  if (!FTable.IsEmpty()) Regrouper();
}

// An empty table gives 0, a table whose highest entry is 4 gives 5. The scan leaves the table's
// cursor at the end.
int32_t TCollerEcriture::ProchainNumero() {
  int32_t plus = -1;
  for (FTable.First(); !FTable.Eof(); FTable.Next()) plus = std::max(plus, FTable.FieldByName("ECR_CODE").AsInteger());
  return plus + 1;
}

// Called for kept lines only. Both marks end up true when the entry mixes reversible and ordinary
// lines, and OrdreMax stays at -1 as long as no line was kept, which CollerLignes uses to reuse
// the entry number.
void TCollerEcriture::TCumulEcriture::Ajouter(bool Marque, Currency D, Currency C, int32_t Ordre, TDateTime Date,
                                              const std::string& F) {
  (Marque ? MarqueVraie : MarqueFausse) = true;
  Debit += D;
  Credit += C;
  if (Ordre == 0) Date0 = Date;
  // Zero means no date seen yet. Once two dates differ the value sticks at -1, since no later date
  // equals it: 5 March, 5 March, 9 March gives 5 March, 5 March, -1.
  if (Autre == 0) Autre = Date;
  if (Date != Autre) Autre = -1;
  OrdreMax = std::max(OrdreMax, Ordre);
  Facture = F;
}

// Works from the totals gathered while pasting and not from the table, so it must run before
// CollerLignes resets them. Both steps report in Av, with an empty string closing the message.
void TCollerEcriture::ClorreEcriture(int32_t Numero, const TCumulEcriture& Cumul, std::vector<std::string>& Av) {
  const Currency deb = Cumul.Debit, cre = Cumul.Credit;
  const TDateTime date0 = Cumul.Date0, autre = Cumul.Autre;
  const int32_t ordreMax = Cumul.OrdreMax;
  const std::string& facture = Cumul.Facture;
  // Generer opens another entry when the mark changes from one line to the next, so a mixed entry
  // is brought back to one value, not reversible.
  if (Cumul.MarqueVraie && Cumul.MarqueFausse) {
    Av.push_back("La valeur de l'extourne n'est pas identique pour toutes les lignes de l'écriture.");
    Av.push_back("Cette écriture ne sera pas extournable.");
    Av.push_back("");
    for (FTable.First(); !FTable.Eof(); FTable.Next())
      if (FTable.FieldByName("ECR_CODE").AsInteger() == Numero) {
        FTable.Edit();
        FTable.FieldByName("ECR_EXT").SetAsBoolean(false);
        FTable.Post();
      }
  }
  // A zero Date0 means that no line of the entry was kept, which leaves nothing to balance.
  if (date0 == 0 || deb == cre) return;
  TDateTime date = date0;
  // Lines of differing dates put the balancing line on the last day of the first line's month:
  // lines of 5 and 12 March give 31 March. With one common date that date is used.
  if (autre == -1) {
    int a = 0, m = 0, j = 0;
    DecodeDate(date0, a, m, j);
    date = EncodeDate(a, m, DaysInAMonth(a, m));
  }
  // A journal of nature 3 that has its own account balances on it; other cases fall on the
  // suspense account.
  const std::string compte = FNature == 3 && !FCF0.empty() ? FCF0 : CompteAttente();
  // The line goes to the weaker side with a positive amount. Debit 100 and credit 80 give 20,
  // written as a credit; debit 80 and credit 100 give -20, written as a debit of 20.
  const Currency ecart = KELFormater::ArrondiMonnetaire(deb - cre);
  const bool credit = ecart > Currency();
  const Currency montant = credit ? ecart : -ecart;
  FTable.Append();
  FTable.FieldByName("LE_CODE").SetAsInteger(FProchaineCle++);
  FTable.FieldByName("ECR_CODE").SetAsInteger(Numero);
  FTable.FieldByName("LE_DATE").SetAsDateTime(date);
  FTable.FieldByName("LE_PIECE").SetAsString("");
  FTable.FieldByName("CPT_CODE").SetAsString(compte);
  FTable.FieldByName("LE_LIB").SetAsString("Rééquilibrage d'écriture");
  FTable.FieldByName("LE_LET").SetAsString("");
  FTable.FieldByName("ECR_EXT").SetAsBoolean(false);
  FTable.FieldByName("LE_DEB_PIV").SetAsCurrency(credit ? Currency() : montant);
  FTable.FieldByName("LE_CRE_PIV").SetAsCurrency(credit ? montant : Currency());
  // One past the highest order of the entry, so the balancing line ranks last in it.
  FTable.FieldByName("LE_ORDRE").SetAsInteger(ordreMax + 1);
  FTable.FieldByName("TVA_CODE").SetAsString("");
  FTable.FieldByName("LE_FACTURE").SetAsString(facture);
  FTable.Post();
  // The key was already advanced when the row was filled, hence the minus one. Listing the row
  // here lets RetirerLignesAjoutees take the balancing lines off with the pasted ones.
  FAjoutees.push_back(FProchaineCle - 1);
  Av.push_back(Format("L'écriture n'est pas équilibrée. Débit=%s, Crédit=%s.", TexteMontant(deb), TexteMontant(cre)));
  Av.push_back(Format("Rééquilibrage de l'écriture. %s€ au %s le %s.", TexteMontant(montant),
                      credit ? "crédit" : "débit", DateToStr(date)));
  Av.push_back("");
}

bool TCollerEcriture::Coller(const std::string& Texte, std::vector<std::string>& Av) {
  bool colle = false;
  // The bar starts with a maximum of 0 because the number of usable lines is known only after the
  // split in CollerLignes, which sets it.
  EnAttenteColler("Traitement en cours...", 0, [&](TAttente& A) { colle = CollerLignes(Texte, Av, A); });
  return colle;
}

// A line can end in three ways. "continue" skips it alone, "break" stops reading but still closes
// the open entry and checks the accounts, and "return false" leaves at once on the company's lock.
bool TCollerEcriture::CollerLignes(const std::string& Texte, std::vector<std::string>& Av, TAttente& Attente) {
  // The list covers one paste; rows of earlier pastes stay in the table but can no longer be taken
  // off by RetirerLignesAjoutees.
  FAjoutees.clear();
  std::vector<std::string> lignes;
  for (std::string l : CouperColle(Texte, '\n')) {
    // Text copied with CR LF line ends keeps the CR after the split; left there it would end up in
    // the last cell.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // Blank lines and lines of a single character are dropped before numbering, so the "N°" in the
    // warnings counts the kept lines and may differ from the row number in the source.
    if (Trim(l).size() > 1) lignes.push_back(l);
  }
  const bool piece = FMode == "P";
  Currency solde;
  bool soldeNul = false, premiere = true;
  // An entry number of -1 means that this paste has opened no entry yet, so there is nothing to
  // close.
  int32_t annee = 0, mois = 0, ecr = -1, ordre = 0;
  TCumulEcriture cumul;
  std::string dernierePiece;
  bool piecePrise = false;
  // Only lists the warning, as four strings: reason, number, the line itself and a blank. The
  // caller decides whether to go on or stop.
  const auto ignorer = [&](const std::string& Raison, int Numero, const std::string& Ligne) {
    Av.push_back(Raison);
    Av.push_back(Format("N° %d - La ligne suivante a été ignorée :", Numero));
    Av.push_back(Ligne);
    Av.push_back("");
  };
  int numero = 0;
  Attente.SetValeurMax(static_cast<int>(lignes.size()));
  for (std::string ligne : lignes) {
    ++numero;
    AvancerColler(Attente);
    // A blank last amount would leave the line ending on a tab, and the zero keeps it as a column
    // through the Trim below. Seven columns with an empty credit must not shrink to six, where
    // column 5 would be read as the debit. With eight tabs or more the last cell is a VAT code or
    // an invoice, not an amount.
    if (std::count(ligne.begin(), ligne.end(), '\t') < 8 && !ligne.empty() && ligne.back() == '\t') ligne += "0";
    ligne = Trim(ligne);
    const std::vector<std::string> c = CouperColle(ligne, '\t');
    // A wrong column count ends the reading: the remaining lines are not tried, while those
    // already added stay and their entry is closed.
    if (c.size() < 5 || c.size() > 10) {
      ignorer("Le nombre de colonnes que vous essayez de coller est incorrect. Assurez-vous de ne pas avoir "
              "sélectionné trop de colonnes.",
              numero, ligne);
      break;
    }
    // These helpers take column numbers counted from 1, like the col variables below, where 0
    // means that the layout has no such column.
    const auto genre = [&](size_t i) { return GenreValeurCollee(c[i - 1]); };
    const auto montant = [&](size_t i) { return genre(i) == TGenreValeurCollee::Montant; };
    const auto videOuBooleen = [&](size_t i) { return Trim(c[i - 1]).empty() || EstBooleenColle(c[i - 1]); };
    bool correcte = genre(1) == TGenreValeurCollee::Date;
    size_t colDebit = 5, colCredit = 0, colExt = 0, colLet = 0, colTva = 0, colFacture = 0;
    switch (c.size()) {
      // With five columns the single amount is held on the debit side with its sign: -50 is kept
      // as a debit of -50, not moved to credit.
      case 5: correcte = correcte && montant(5); break;
      case 6: colCredit = 6; correcte = correcte && montant(5) && montant(6); break;
      case 7:
        colExt = 5, colDebit = 6, colCredit = 7;
        correcte = correcte && videOuBooleen(5) && montant(6) && montant(7);
        break;
      default:
        colLet = 5, colExt = 6, colDebit = 7, colCredit = 8;
        // The blank test on column 5 is needed because GenreValeurCollee calls an empty cell an
        // amount, which would refuse an unlettered line. With nine or ten columns only the date
        // and column 8 are checked here; the other amount is left to the conversion below.
        correcte = correcte && montant(8) && (c.size() > 8 || ((Trim(c[4]).empty() || genre(5) == TGenreValeurCollee::Texte) &&
                                                               videOuBooleen(6) && montant(7)));
        if (c.size() >= 9) colTva = 9;
        if (c.size() == 10) colFacture = 10;
    }
    if (!correcte) {
      ignorer("Structure de ligne incorrecte.", numero, ligne);
      continue;
    }
    TDateTime date = 0;
    Currency debit, credit;
    std::string compte, tva;
    // The values are converted before anything is added, so a failure leaves no half-filled row.
    // The exception's message becomes the reason listed, and the reading stops there.
    try {
      date = StrToDate(Trim(c[0]));
      compte = KELChaine::ConvertirEnMajuscule(Trim(c[2]));
      debit = MontantColle(c[colDebit - 1]);
      credit = colCredit ? MontantColle(c[colCredit - 1]) : Currency();
      tva = colTva ? UpperCase(Trim(c[colTva - 1])) : std::string();
      // "@" in the VAT column stands for no code.
      if (tva == "@") tva.clear();
    } catch (const std::exception& E) {
      ignorer(E.what(), numero, ligne);
      break;
    }
    const std::string ext = colExt ? UpperCase(Trim(c[colExt - 1])) : std::string();
    // The lock date itself is locked too. The test comes before the line is added; rows added
    // earlier in this paste are in FAjoutees, so they can still be taken off.
    if (BlocageEntrepriseActif() && DateBlocageEntreprise() >= date) {
      KelMessageDlg::Afficher("Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures "
                              "antérieures au " +
                                  DateToStr(DateBlocageEntreprise()),
                              mtWarning, mbOKSeul);
      return false;
    }
    int a = 0, m = 0, j = 0;
    DecodeDate(date, a, m, j);
    // A change of month or year opens an entry in every mode. In piece mode a running balance back
    // at zero does too, as does a piece number differing from the last kept line's. Debit 100,
    // credit 60, credit 40 run through 100, 40 and 0, so the fourth line starts a new entry.
    const bool nouvelle = premiere || a != annee || m != mois || (piece && soldeNul) ||
                          (piece && !FTable.IsEmpty() && piecePrise && c[1] != dernierePiece);
    if (nouvelle) {
      // The number after the highest held: the table's before the first entry, then the entry just closed's (its
      // own again when none of its lines was kept).
      if (ecr >= 0) ClorreEcriture(ecr, cumul, Av);
      ecr = ecr < 0 ? ProchainNumero() : cumul.OrdreMax >= 0 ? ecr + 1 : ecr;
      cumul = TCumulEcriture();
      ordre = 0;
    }
    premiere = false;
    annee = a;
    mois = m;
    // The balance is updated before the checks below, so a line refused for its account or its
    // amounts still counts in the grouping.
    if (piece) {
      solde += KELFormater::ArrondiMonnetaire(debit - credit);
      soldeNul = solde == Currency();
    }
    // The grouping above used the date as pasted; the raised date goes to the row and to the
    // totals alone.
    if (date < DebutExercice()) {
      Av.push_back(Format("La date \"%s\" est située avant le début de l'exercice. Elle a été ramenée au début de "
                          "l'exercice",
                          DateToStr(date)));
      Av.push_back("");
      date = DebutExercice();
    }
    if (compte.size() < 2 || !((compte[0] >= '0' && compte[0] <= '9') || compte[0] == 'C' || compte[0] == 'F')) {
      ignorer(Format("Le compte \"%s\" n'est pas un numéro de compte correct.", compte), numero, ligne);
      continue;
    }
    // Exactly one side must be non-zero: the test is true, and the line refused, when both are
    // zero or both are filled.
    if ((debit == Currency()) == (credit == Currency())) {
      ignorer(Format("Il y a une incohérence entre le débit et le crédit. Débit=%s et crédit=%s.", TexteMontant(debit),
                     TexteMontant(credit)),
              numero, ligne);
      continue;
    }
    // Accounts starting with 0, 9, C or F are kept as typed; the others are padded with zeros.
    if (!(compte[0] == '0' || compte[0] == '9' || compte[0] == 'C' || compte[0] == 'F'))
      compte = CompleterZerosCompte(compte);
    FTable.Append();
    FTable.FieldByName("LE_CODE").SetAsInteger(FProchaineCle++);
    FTable.FieldByName("ECR_CODE").SetAsInteger(ecr);
    FTable.FieldByName("LE_DATE").SetAsDateTime(date);
    FTable.FieldByName("LE_PIECE").SetAsString(c[1]);
    FTable.FieldByName("CPT_CODE").SetAsString(compte);
    FTable.FieldByName("LE_LIB").SetAsString(c[3]);
    FTable.FieldByName("LE_LET").SetAsString(colLet ? c[colLet - 1] : std::string());
    FTable.FieldByName("ECR_EXT").SetAsBoolean(ext == "VRAI" || ext == "TRUE");
    FTable.FieldByName("LE_DEB_PIV").SetAsCurrency(debit);
    FTable.FieldByName("LE_CRE_PIV").SetAsCurrency(credit);
    // Advances for kept lines only, so the orders of an entry have no gap. The totals below
    // therefore receive ordre - 1, the value stored in this row.
    FTable.FieldByName("LE_ORDRE").SetAsInteger(ordre++);
    FTable.FieldByName("TVA_CODE").SetAsString(tva);
    FTable.FieldByName("LE_FACTURE").SetAsString(colFacture ? c[colFacture - 1] : std::string());
    FTable.Post();
    FAjoutees.push_back(FProchaineCle - 1);
    cumul.Ajouter(ext == "VRAI" || ext == "TRUE", debit, credit, ordre - 1, date,
                  colFacture ? c[colFacture - 1] : std::string());
    // Set for kept lines only: a skipped line does not become the reference for the piece
    // comparison.
    dernierePiece = c[1];
    piecePrise = true;
  }
  // The end of the paste runs whatever became of the last line: its entry balanced, the accounts checked.
  if (ecr >= 0) ClorreEcriture(ecr, cumul, Av);
  // Runs after the last entry is closed so that balancing lines are checked as well. It goes
  // through the whole table, including rows of earlier pastes.
  if (ControleComptesActif()) {
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
      const std::string compte = FTable.FieldByName("CPT_CODE").AsString();
      if (CompteDansPlanReference(compte, false)) continue;
      const std::string attente = CompteAttente();
      Av.push_back(Format("Compte \"%s\" non présent dans le plan de référence \"%s\" ! Il a été remplacé par le compte "
                          "%s.",
                          compte, PlanReferenceDossier(), attente));
      Av.push_back("");
      FTable.Edit();
      FTable.FieldByName("CPT_CODE").SetAsString(attente);
      FTable.Post();
    }
  }
  FTable.First();
  return true;
}

// Rows are found by key, so one already deleted by hand is simply passed over. The list is then
// cleared, and a second call removes nothing.
void TCollerEcriture::RetirerLignesAjoutees() {
  for (const int32_t cle : FAjoutees)
    if (FTable.Locate("LE_CODE", {Variant(cle)}, {})) FTable.Delete();
  FAjoutees.clear();
  FTable.First();
}

// Renumbers the whole table in its current order, from 1, by month and, in piece mode, by balance.
// Unlike the paste it does not look at the piece numbers, and it adds no balancing line.
void TCollerEcriture::Regrouper() {
  const bool piece = FMode == "P";
  int32_t numero = 0, ordre = 0, annee = 0, mois = 0;
  Currency solde;
  bool soldeNul = false, premiere = true;
  EnAttenteColler("Traitement en cours...", FTable.RecordCount(), [&](TAttente& A) {
  FTable.First();
  while (!FTable.Eof()) {
    AvancerColler(A);
    int a = 0, m = 0, j = 0;
    DecodeDate(FTable.FieldByName("LE_DATE").AsDateTime(), a, m, j);
    if (premiere || a != annee || m != mois || (piece && soldeNul)) {
      ++numero;
      ordre = 0;
    }
    premiere = false;
    annee = a;
    mois = m;
    // The test above uses the balance left by the previous line, so the line that brings it to
    // zero still belongs to the entry it closes.
    if (piece) {
      solde += KELFormater::ArrondiMonnetaire(FTable.FieldByName("LE_DEB_PIV").AsCurrency() -
                                              FTable.FieldByName("LE_CRE_PIV").AsCurrency());
      soldeNul = solde == Currency();
    }
    FTable.Edit();
    FTable.FieldByName("ECR_CODE").SetAsInteger(numero);
    FTable.FieldByName("LE_ORDRE").SetAsInteger(ordre++);
    FTable.Post();
    FTable.Next();
  }
  });
  FTable.First();
}

void TCollerEcriture::SupprimerEcriture(int32_t Numero) {
  EnAttenteColler("Suppression en cours...", FTable.RecordCount(), [&](TAttente& A) {
    FTable.First();
    while (!FTable.Eof()) {
      AvancerColler(A);
      // A deletion brings the following row under the cursor; calling Next after it as well would
      // skip that row.
      if (FTable.FieldByName("ECR_CODE").AsInteger() == Numero)
        FTable.Delete();
      else
        FTable.Next();
    }
  });
  FTable.First();
}

void TCollerEcriture::ToutSupprimer() {
  EnAttenteColler("Suppression en cours...", FTable.RecordCount(), [&](TAttente& A) {
    FTable.EmptyTable();
    // There is no row-by-row loop here, so the bar is taken straight to its end.
    A.SetPosition(A.ValeurMax());
  });
}

void TCollerEcriture::InverserEcriture(int32_t Numero) {
  EnAttenteColler("Traitement en cours...", FTable.RecordCount(), [&](TAttente& A) {
  for (FTable.First(); !FTable.Eof(); FTable.Next()) {
    AvancerColler(A);
    if (FTable.FieldByName("ECR_CODE").AsInteger() != Numero) continue;
    // Both amounts are read before either is written; otherwise the second write would copy back
    // the value just stored.
    const Currency d = FTable.FieldByName("LE_DEB_PIV").AsCurrency(), c = FTable.FieldByName("LE_CRE_PIV").AsCurrency();
    FTable.Edit();
    FTable.FieldByName("LE_DEB_PIV").SetAsCurrency(c);
    FTable.FieldByName("LE_CRE_PIV").SetAsCurrency(d);
    FTable.Post();
  }
  });
}

// With Toute the row key is ignored, without it the entry number is. Lines are not regrouped: an
// entry spread over two months keeps its number here, and Generer splits it by month.
void TCollerEcriture::ModifierDate(int32_t Numero, int32_t LeCode, TDateTime Date, bool Toute) {
  for (FTable.First(); !FTable.Eof(); FTable.Next()) {
    if (Toute ? FTable.FieldByName("ECR_CODE").AsInteger() != Numero : FTable.FieldByName("LE_CODE").AsInteger() != LeCode)
      continue;
    FTable.Edit();
    FTable.FieldByName("LE_DATE").SetAsDateTime(Date);
    FTable.Post();
  }
}

// The refusals come first, then the questions, so the user is not asked to confirm a paste that
// cannot be posted. Nothing is posted here; Exclues is meant to be handed to Generer.
bool TCollerEcriture::Controler(std::vector<int32_t>& Exclues) {
  Exclues.clear();
  const auto refus = [](const std::string& Message) {
    KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    return false;
  };
  if (Trim(FJournal).empty()) return refus("Vous devez renseigner un journal avant de continuer !");
  // Reads the journal afresh, because its type or nature may have changed since it was chosen. A
  // new mode renumbers the table, so this must come before the scan that collects entry numbers.
  if (!ChargerJournal(FJournal)) return refus(Format("Le journal \"%s\" n'existe pas ! ", FJournal));
  bool extourne = false;
  std::map<int32_t, std::set<TDateTime>> dates;
  std::set<std::string> interdits;
  std::vector<std::string> longueurs;
  std::map<int32_t, bool> supervisees;
  std::set<int32_t> numeros;
  int32_t longueur = 0;
  {
    auto p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_LONG_CPT FROM PARAMETRE", false);
    p->Open();
    longueur = p->IsEmpty() ? 0 : p->FieldByName("PAR_LONG_CPT").AsInteger();
    // Without a length in the dossier the firm's setting is used. If that is 0 too, the length
    // check below is switched off.
    if (longueur == 0) {
      auto c = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CAB_LONG_CPT FROM CABINET_PARAMETRE WHERE CAB_CODE = :C",
                                    false);
      c->ParamByName("C").SetAsString(CodeCabinetEnCours());
      c->Open();
      longueur = c->IsEmpty() ? 0 : c->FieldByName("CAB_LONG_CPT").AsInteger();
    }
  }
  const TDateTime revision = DateRevision();
  // When the revision date lies past the end of the financial year, supervision is looked up with
  // the following year's function.
  const bool np1 = revision > FinExercice();
  for (FTable.First(); !FTable.Eof(); FTable.Next()) {
    const int32_t numero = FTable.FieldByName("ECR_CODE").AsInteger();
    numeros.insert(numero);
    const std::string compte = FTable.FieldByName("CPT_CODE").AsString();
    const TDateTime date = FTable.FieldByName("LE_DATE").AsDateTime();
    extourne = extourne || FTable.FieldByName("ECR_EXT").AsBoolean();
    dates[numero].insert(date);
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_INTERDIT_SAISIE FROM COMPTE WHERE CPT_CODE = :C", false);
    q->ParamByName("C").SetAsString(compte);
    q->Open();
    if (!q->IsEmpty() && !q->FieldByName("CPT_INTERDIT_SAISIE").IsNull() &&
        q->FieldByName("CPT_INTERDIT_SAISIE").AsBoolean())
      interdits.insert(compte);
    // Accounts starting with C or F have no fixed length to respect. The list stops at six
    // entries, as many as the message shows.
    if (longueur > 0 && !compte.empty() && compte[0] != 'C' && compte[0] != 'F' &&
        static_cast<int32_t>(compte.size()) != longueur && longueurs.size() < 6)
      longueurs.push_back(compte);
    // One supervised line dated up to the revision date excludes its whole entry, since posting
    // the rest would leave it incomplete.
    if (date <= revision && (np1 ? CompteSuperviseNp1(compte) : CompteSupervise(compte))) supervisees[numero] = true;
  }
  // The label function is qualified with the namespace because the class has a method of the same
  // name that would hide it.
  if (extourne && FNature != 5)
    return refus(Format("Pour créer une écriture extournable la nature du journal (%s - %s) doit être : \"Op. "
                        "diverses (Situ/Inv)\".",
                        FJournal, kel::LibelleJournal(FJournal)));
  if (FMode == "P")
    for (const auto& [numero, d] : dates)
      if (d.size() > 1)
        return refus("Sur un journal en mode pièce toutes les lignes d'une même écriture doivent avoir la même date !");
  // Lists at most six codes: two accounts give "(401000, 512000)", and a seventh is left out.
  const auto joindre = [](const auto& Codes) {
    std::string s;
    int n = 0;
    for (const std::string& c : Codes) {
      if (n++ == 6) break;
      s += (s.empty() ? "" : ", ") + c;
    }
    return "(" + s + ")";
  };
  if (!interdits.empty() &&
      KelMessageDlg::Afficher("Il y a un ou plusieurs compte(s) interdit(s) de saisie, voulez-vous tout de même "
                              "continuer ?\r\n" +
                                  joindre(interdits),
                              mtConfirmation, mbYesNo) != mrYes)
    return false;
  if (!longueurs.empty() &&
      KelMessageDlg::Afficher("Il y a un ou plusieurs compte(s) dont la longueur est incorrecte. \r\n" +
                                  joindre(longueurs) + "Voulez-vous tout de même continuer ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return false;
  for (const auto& [numero, oui] : supervisees) Exclues.push_back(numero);
  // Both sides count distinct entry numbers, so equal sizes mean that nothing would be left to
  // post. With fewer exclusions the user decides below.
  if (!Exclues.empty() && Exclues.size() == numeros.size()) {
    KelMessageDlg::Afficher("Les écritures ne peuvent être intégrées car elles comportent des comptes supervisés sur "
                            "leur périodes !",
                            mtError, mbOKSeul);
    return false;
  }
  if (!Exclues.empty() &&
      KelMessageDlg::Afficher("Certaines écritures ne seront pas intégrées, car elles comportent des comptes supervisés "
                              "sur leur période ! Voulez-vous continuer ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return false;
  return true;
}

// Feeds the held lines to the generator entry by entry, shows the preview, then posts. A false
// return keeps the table, so the paste can be corrected and tried again.
bool TCollerEcriture::Generer(const std::vector<int32_t>& Exclues) {
  if (FTable.IsEmpty()) return false;
  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.SousTitre = "";
  g.CreerTableTemporaire();
  // On a treasury journal each stored settlement line of a customer or supplier on VAT on receipts gets its
  // split at once; the entries left without one are shown once posted.
  FSansRepartitionTVA.clear();
  IFenetresSaisie& fenetres = FenetresSaisie();
  // Set before the transfer so that it is in place when lines are stored. It refers to this object
  // and to the local window interface, so it must not be used after this method ends.
  if (FNature == 3)
    g.SurApresAjouterLigne = [this, &fenetres](int32_t EcrCode, int32_t LeCode, const std::string& Compte,
                                               const std::string& Jnl, char) {
      TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
      const std::string type =
          comptes.FindKey({Variant(Trim(Compte))}) ? Trim(comptes.FieldByName("CPT_TYPE_TVA").AsString()) : "";
      // The customer case is tested first and decides between the receipt and payment split. The
      // supplier test runs only when the first fails, and a line needing neither is left alone.
      const bool client = SaisieEncaissementClientRequise(type, Jnl, Compte);
      if (!client && !SaisieDecaissementFournisseurRequise(type, Jnl, Compte)) return;
      const bool repartie = fenetres.Disponible(IFenetresSaisie::fsRepartitionTVAEncaissement) &&
                            fenetres.RepartirTVAReglement(nullptr, -1, LeCode,
                                                          client ? TTypeTVAEncaissDecaiss::tedEncaissement
                                                                 : TTypeTVAEncaissDecaiss::tedDecaissement,
                                                          true, true);
      // An entry with several unsplit settlement lines is noted once, so its view opens once. An
      // unavailable window counts as a split not made.
      if (!repartie && std::find(FSansRepartitionTVA.begin(), FSansRepartitionTVA.end(), EcrCode) ==
                           FSansRepartitionTVA.end())
        FSansRepartitionTVA.push_back(EcrCode);
    };
  const char monnaie = FDeviseJournal ? FMonnaieJournal[0] : 'E';
  const bool piece = FMode == "P";
  bool pieceAuto = false;
  std::string pieceCourante;
  int32_t numero = -1, annee = 0, mois = 0;
  bool ext = false, premiere = true;
  EnAttenteColler("Traitement en cours...", FTable.RecordCount(), [&](TAttente& A) {
  for (FTable.First(); !FTable.Eof(); FTable.Next()) {
    AvancerColler(A);
    if (piece && premiere)
      pieceAuto = KelMessageDlg::Afficher("Voulez-vous calculer automatiquement le numéro de pièce ?", mtConfirmation,
                                          mbYesNo) == mrYes;
    const int32_t n = FTable.FieldByName("ECR_CODE").AsInteger();
    // Excluded entries are left before the change test below, so they open no entry in the
    // generator and use up no piece number.
    if (std::find(Exclues.begin(), Exclues.end(), n) != Exclues.end()) continue;
    int a = 0, m = 0, j = 0;
    DecodeDate(FTable.FieldByName("LE_DATE").AsDateTime(), a, m, j);
    const bool e = FTable.FieldByName("ECR_EXT").AsBoolean();
    // The generator's entry carries one month and one reversal mark, so a change of either starts
    // another one even under the same pasted number.
    if (premiere || n != numero || a != annee || m != mois || e != ext) {
      // The first number follows the journal's last piece; later ones follow the number just
      // given, since the entries of this run are not yet posted.
      if (pieceAuto)
        pieceCourante = IncrementerNumeroPiece(premiere ? DernierePieceJournal(FJournal) : pieceCourante);
      g.InitEcriture(a, m, monnaie, FJournal, e, "");
      numero = n, annee = a, mois = m, ext = e;
    }
    premiere = false;
    A.SetTexte(FTable.FieldByName("CPT_CODE").AsString() + " " + FTable.FieldByName("LE_LIB").AsString());
    // Only the day is passed: the year and month come from InitEcriture, which is why a change of
    // month must open a new entry.
    g.AjouterLigne(j, pieceAuto ? pieceCourante : FTable.FieldByName("LE_PIECE").AsString(),
                   FTable.FieldByName("LE_FACTURE").AsString(), FTable.FieldByName("LE_LIB").AsString(),
                   FTable.FieldByName("LE_DEB_PIV").AsCurrency(), FTable.FieldByName("LE_CRE_PIV").AsCurrency(),
                   FTable.FieldByName("CPT_CODE").AsString(), FTable.FieldByName("TVA_CODE").AsString(), 0, "");
  }
  });
  g.Previsualiser();
  if (!g.Transfert()) return false;
  // The views are opened after a successful transfer, as they show posted entries, and before the
  // table is emptied.
  if (fenetres.Disponible(IFenetresSaisie::fsVisuTVAEncaissement))
    for (const int32_t code : FSansRepartitionTVA) fenetres.VisualiserTVAEcriture(code, FJournal);
  FTable.EmptyTable();
  return true;
}

}  // namespace kel
