// The entries file conversion (see the header). The output goes through the interchange line writer, so
// the IN file is in the OEM code page whatever the source was; the source is decoded once where it is read.
#include "integration/generique/U_ConversionEcrituresGenerique.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "integration/generique/U_ConversionsGeneriques.h"
#include "integration/generique/U_LignesINGenerique.h"
#include "integration/interchange/U_IntVelta.h"
#include "ui/TAttente.h"
#include "ui/TListeErreurs.h"

namespace kel {

namespace {

// One set of services for the whole process, created empty at the first use and filled by the two
// functions further down.
TServicesGenerique& ServicesCourants() {
  static TServicesGenerique services;
  return services;
}

std::string CheminFichierTriParDefaut() {
  // The sort file has a fixed name: in a folder shared by several users it goes into the user's own one.
  std::string rep = ParametrageCommun().RepTemporaire;
  // The comparison is on the text of the paths: "/tmp/" and "/tmp/./" both become "/tmp", but
  // links are not followed. The loop stops at one character so that "/" stays itself.
  auto normaliser = [](const std::string& r) {
    std::string n = std::filesystem::path(r).lexically_normal().string();
    while (n.size() > 1 && n.back() == '/') n.pop_back();
    return n;
  };
  // An empty setting and one that names the shared temporary folder both lead to the user's own
  // folder.
  if (Trim(rep).empty() || normaliser(rep) == normaliser(KELChemin::GetCheminTemp()))
    rep = KELChemin::GetCheminTempUtilisateur();
  // The dossier's code is part of the name, so two dossiers never share a sort file, but two runs
  // on the same dossier in the same folder do.
  return (std::filesystem::path(rep) / (CodeDossierEnCours() + "Temp")).string();
}

// Fills only the answers left empty, so a caller can replace one and keep the rest. Each default
// is a function called at the time of use: it follows the dossier then open, not the one open when
// the set was completed.
TServicesGenerique Completer(TServicesGenerique s) {
  if (!s.DebutExercice) s.DebutExercice = [] { return DebutExercice(); };
  if (!s.MonnaieDossier) s.MonnaieDossier = [] { return MonnaieDossier(); };
  if (!s.MonnaieExercice) s.MonnaieExercice = [] { return MonnaieExercice(0); };
  if (!s.EstJournalPiece) s.EstJournalPiece = [](const std::string& j) { return EstJournalPiece(j); };
  if (!s.TypeJournal) s.TypeJournal = [](const std::string& j) { return TypeJournal(j); };
  if (!s.CompteExiste) s.CompteExiste = [](const std::string& c) { return CompteExiste(c); };
  if (!s.FichierTri) s.FichierTri = [] { return CheminFichierTriParDefaut(); };
  return s;
}

std::string TexteErreur(const std::exception& e) { return e.what(); }

void SignalerErreurLigne(bool ReportErrors, TListeErreurs* Erreurs, int32_t NumLigne, const std::string& Message) {
  if (ReportErrors && Erreurs != nullptr) Erreurs->Ajouter("Ligne N°" + std::to_string(NumLigne) + "   " + Message);
}

// The extension keeps its dot and starts at the last one: "a.b.pdf" gives "a.b" and ".pdf". A name
// without a dot has an empty extension.
std::string NomSansExtension(const std::string& Nom, std::string& Extension) {
  const size_t p = Nom.rfind('.');
  if (p == std::string::npos) {
    Extension.clear();
    return Nom;
  }
  Extension = Nom.substr(p);
  return Nom.substr(0, p);
}

// The values side by side, each left-aligned in a column of Largeur characters; a longer value is no key
// part and fails the line.
std::string CleLargeurFixe(const std::vector<std::string>& Valeurs, size_t Largeur) {
  // Fixed columns keep the parts apart: "AB" then "C" cannot equal "A" then "BC". The excess is
  // added up over all the values before the throw, so one message gives the total; a value of 53
  // characters in a column of 50 counts for 3.
  std::string r;
  size_t enTrop = 0;
  for (const std::string& v : Valeurs) {
    const size_t n = utf8::Longueur(v);
    if (n > Largeur) enTrop += n - Largeur;
    r += v;
    if (n < Largeur) r.append(Largeur - n, ' ');
  }
  if (enTrop > 0)
    throw EConvertError(Format("Un ou plusieurs éléments ont une longueur supérieure à la longueur prévue (%d).\r\n"
                               "Le nombre de caractères en trop est de %d",
                               static_cast<int>(Largeur), static_cast<int>(enTrop)));
  return r;
}

}  // namespace

// Replaces the whole set: an answer defined earlier and left out of this one goes back to its
// default.
void DefinirServicesGenerique(TServicesGenerique Services) { ServicesCourants() = Completer(std::move(Services)); }

const TServicesGenerique& ServicesGenerique() {
  TServicesGenerique& s = ServicesCourants();
  // An empty DebutExercice is the sign that the set was never completed, since Completer leaves
  // none empty. The reference returned stays valid, but its answers change if
  // DefinirServicesGenerique is called later.
  if (!s.DebutExercice) s = Completer(std::move(s));
  return s;
}

// Supplies the start of the exercise from the services. TraiterLigne calls the longer form itself.
bool ConvertirDateLigne(std::string& Annee, std::string& Mois, std::string& Jour, int32_t NumLigne,
                        int32_t ModeHisto, std::string& TypeLigne, TListeErreurs* Erreurs) {
  return ConvertirDateLigne(Annee, Mois, Jour, NumLigne, ModeHisto, TypeLigne, Erreurs,
                            ServicesGenerique().DebutExercice());
}

bool EstJournalPiece(const std::string& Journal) {
  // The code is a file value: it reaches the statement only as a literal.
  const std::string requete = "SELECT JNL_TYPE FROM JOURNAL WHERE (JNL_CODE = " +
                              KELValSQLJet::Instance().Texte(SupprimerBlancsFin(Journal)) + ")";
  // The padding is removed from the code before the query. A journal that is not found gives no
  // row and therefore counts as no piece journal.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  q->First();
  return !q->Eof() && q->FieldByName("JNL_TYPE").AsString() == "P";
}

// Columns are numbered from 1. In "A;B;;D", column 2 is "B", column 3 is empty and so is column 5,
// which does not exist: the caller cannot tell the last two apart.
std::string ExtraireColonne(const std::string& Ligne, const std::string& Sep, int32_t N) {
  if (N <= 0) return std::string();
  // Without a separator the whole line is its only column.
  if (Sep.empty()) return N == 1 ? Ligne : std::string();
  size_t p = 0;
  for (int32_t i = 1; i < N; ++i) {
    const size_t s = Ligne.find(Sep, p);
    if (s == std::string::npos) return std::string();
    p = s + Sep.size();
  }
  // The last column has no separator after it and runs to the end of the line.
  const size_t s = Ligne.find(Sep, p);
  return Ligne.substr(p, s == std::string::npos ? std::string::npos : s - p);
}

// Gives each entry as "name=extension", such as "F123=.pdf", for EcrireLigneGED to search. An
// unreadable folder gives an empty or shorter list, not an exception, so attachments cannot stop a
// conversion. The order is the file system's.
TStringList ListerFichiersRepertoire(const std::string& Repertoire) {
  TStringList liste;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(Repertoire.empty() ? "." : Repertoire, ec), fin; !ec && it != fin;
       it.increment(ec)) {
    std::string extension;
    const std::string nom = NomSansExtension(it->path().filename().string(), extension);
    liste.push_back(nom + "=" + extension);
  }
  return liste;
}

namespace {

// The sort; with Refusees, a line that cannot be read stays in the sort file right after the line before it in
// the source, and its number and message go to Refusees for the conversion to report in its place;
// without, it is reported at once and left out.
void TrierFichier(const std::string& Source, const std::string& FichierTri, const std::string& CodeSep,
                  const TEnregIntGen& EnregIntGen, const TEnregIntEcr& EnregIntEcr, bool ReportErrors,
                  TListeErreurs* Erreurs, std::map<int32_t, std::string>* Refusees) {
  // The whole source is held in memory and its reader closed at the end of the block, before the
  // sort file is opened for writing.
  std::vector<std::string> lignes;
  bool derniereSansFin = false;
  {
    TLecteurGenerique lecteur(Source, EnregIntGen.INT_FORMAT_WIN);
    std::string ligne;
    int32_t n = 0;
    while (lecteur.LireLigne(ligne)) {
      // Overwritten at each line, so after the loop it tells whether the last line lacked its line
      // end.
      derniereSansFin = lecteur.DerniereLigneSansFin();
      // The header is left out of the sort file, and the numbers given below start at 1 on the
      // line after it.
      if (++n > EnregIntEcr.IE_ENTETE) lignes.push_back(std::move(ligne));
    }
  }
  const TEnregIntEcr& e = EnregIntEcr;
  // Otherwise the lines are copied in their order and without a number. Executer works out
  // numerote from the same two options: the two conditions must change together.
  if (e.IE_TRI || e.IE_RUPTURE_PIECE) {
    const bool fixe = CodeSep == "X";
    const std::string sep = fixe ? std::string() : SeparateurInterface(CodeSep);
    const bool avecPiece = e.IE_RUPTURE_PIECE || e.IE_RUPTURE_SOLD_ZERO;
    // Sorted on the key compared without case (accents folded, as the locale's order puts them beside
    // their letters), the line's number then its text breaking ties, so equal keys keep the file's order.
    struct TLigneTri {
      std::string Cle;
      std::string Texte;
    };
    std::vector<TLigneTri> tri;
    tri.reserve(lignes.size());
    // Key of the last line that could be read, lent to a refused line so that it stays beside its
    // neighbour.
    std::string clePrecedente;
    for (size_t i = 0; i < lignes.size(); ++i) {
      const std::string& ligne = lignes[i];
      const int32_t numero = static_cast<int32_t>(i + 1);
      try {
        // A line that cannot be read throws, and the catch below decides whether it is dropped or
        // kept with its message.
        if (ContientCRIsole(ligne) && !Trim(ligne).empty()) throw EConvertError(MessageCRIsole);
        // The missing line end has to be looked for here: each line of the sort file is written
        // with one, so the conversion could no longer see it.
        if (derniereSansFin && i + 1 == lignes.size() && i > 0 && LigneCoupee(ligne, lignes[i - 1], sep, fixe))
          throw EConvertError(MessageLigneCoupee);
        // What follows the marker takes no part in the key, but the full line is still written.
        const size_t suppl = ligne.find("#SUPPL#");
        const std::string partie = suppl == std::string::npos ? ligne : ligne.substr(0, suppl);
        std::string jnl, annee, mois, jour, dev, piece;
        if (fixe) {
          // Positions start at 1 and count characters. A position or a length of 0 or less means
          // the field is absent and gives an empty part.
          auto champ = [&partie](int32_t pos, int32_t lg) {
            return pos <= 0 || lg <= 0 ? std::string()
                                       : Trim(utf8::Milieu(partie, static_cast<size_t>(pos - 1), static_cast<size_t>(lg)));
          };
          jnl = champ(e.IE_JNL_POS, e.IE_JNL_LG);
          annee = champ(e.IE_ANNEE_POS, e.IE_ANNEE_LG);
          mois = champ(e.IE_MOIS_POS, e.IE_MOIS_LG);
          jour = champ(e.IE_JOUR_POS, e.IE_JOUR_LG);
          dev = champ(e.IE_DEV_POS, e.IE_DEV_LG);
          if (avecPiece) piece = champ(e.IE_PIECE_POS, e.IE_PIECE_LG);
        } else {
          jnl = ExtraireColonne(partie, sep, e.IE_JNL_POS);
          if (avecPiece) piece = ExtraireColonne(partie, sep, e.IE_PIECE_POS);
          // Without a currency column all the lines get the same letter, so the currency does not
          // affect their order.
          dev = e.IE_DEV_POS == 0 ? std::string("E") : ExtraireColonne(partie, sep, e.IE_DEV_POS);
          // Either three columns hold the date, or the year's column holds it whole and is split
          // by its format. In other layouts the date stays out of the key.
          if (e.IE_ANNEE_POS != 0 && e.IE_MOIS_POS != 0 && e.IE_JOUR_POS != 0) {
            annee = ExtraireColonne(partie, sep, e.IE_ANNEE_POS);
            mois = ExtraireColonne(partie, sep, e.IE_MOIS_POS);
            jour = ExtraireColonne(partie, sep, e.IE_JOUR_POS);
          } else if (e.IE_ANNEE_POS != 0) {
            // The results come back in the order year, day, month.
            DecomposerDateFormat(e.IE_FORMAT_DATE, ExtraireColonne(partie, sep, e.IE_ANNEE_POS), annee, jour, mois);
          }
        }
        // Such a line goes in without a number and with an empty key, so it sorts first.
        // TraiterLigne drops blank lines before it looks for the number, which is why the missing
        // prefix does no harm.
        if (Trim(jnl + dev + annee + mois + jour + piece).empty() && Trim(ligne).empty()) {
          tri.push_back({std::string(), ligne});
          continue;
        }
        // The order of the parts is the order of the sort: journal, currency, year, month, day,
        // piece. Each takes 50 characters, 300 in all.
        const std::string cle = CleLargeurFixe({jnl, dev, annee, mois, jour, piece}, 50);
        const std::string numeroTexte = Format("%.5d", numero);
        // Set only once the key is complete: a line that throws earlier leaves the previous line's
        // key in place for the catch.
        clePrecedente = AnsiUpperCase(KELChaine::ConvertirCaracteresEtendus(cle));
        tri.push_back({clePrecedente + ";" + numeroTexte + ";" + ligne, numeroTexte + ";" + ligne});
      } catch (const std::exception& ex) {
        // With no map to fill, nobody would report the line later, so the message is given now and
        // the line left out.
        if (Refusees == nullptr) {
          SignalerErreurLigne(ReportErrors, Erreurs, numero, TexteErreur(ex));
          continue;
        }
        (*Refusees)[numero] = TexteErreur(ex);
        const std::string numeroTexte = Format("%.5d", numero);
        tri.push_back({clePrecedente + ";" + numeroTexte + ";" + ligne, numeroTexte + ";" + ligne});
      }
    }
    // The key is only for sorting; the loop below keeps the text alone.
    std::stable_sort(tri.begin(), tri.end(), [](const TLigneTri& a, const TLigneTri& b) { return a.Cle < b.Cle; });
    lignes.clear();
    for (TLigneTri& l : tri) lignes.push_back(std::move(l.Texte));
  }
  // Program text in UTF-8: the reading of the sort file finds it so and decodes nothing a second time.
  std::ofstream sortie(FichierTri, std::ios::binary | std::ios::trunc);
  if (!sortie) throw EFOpenError(Format("Impossible de créer le fichier \"%s\".", FichierTri));
  sortie << "\xEF\xBB\xBF";
  for (const std::string& l : lignes) sortie << l << "\r\n";
  // Closed before the test, because the last buffered bytes are written at that moment and a full
  // disk may show only then.
  sortie.close();
  if (!sortie) throw EInOutError(Format("Erreur d'écriture du fichier \"%s\".", FichierTri));
}

}  // namespace

// Passes no map, so refused lines are reported here and are missing from the sort file.
void TrierFichierEcritures(const std::string& Source, const std::string& FichierTri, const std::string& CodeSep,
                           const TEnregIntGen& EnregIntGen, const TEnregIntEcr& EnregIntEcr, bool ReportErrors,
                           TListeErreurs* Erreurs) {
  TrierFichier(Source, FichierTri, CodeSep, EnregIntGen, EnregIntEcr, ReportErrors, Erreurs, nullptr);
}

// Silent form: a line that cannot be read disappears without a message.
void TrierFichierEcritures(const std::string& Source, const std::string& FichierTri, const std::string& CodeSep,
                           const TEnregIntGen& EnregIntGen, const TEnregIntEcr& EnregIntEcr) {
  TrierFichierEcritures(Source, FichierTri, CodeSep, EnregIntGen, EnregIntEcr, false, nullptr);
}

// ---- The conversion ------------------------------------------------------------------------------------

namespace {

// Turns each source line into an entry line and, when needed, an attachment line and an analytic
// line. It places the "1" and "3" that open and close entries by comparing each line with the one
// before, so the lines must come in order and one object serves one run only.
class TConversionEcritures {
public:
  TConversionEcritures(const std::string& CheminIn, const std::string& Source, const TEnregIntGen& Gen,
                       const TEnregIntEcr& Ecr, bool Rewrite, bool ReportErrors, int32_t LgCpt, TAttente* Attente,
                       int32_t ModeHisto, bool PiecesJointes, TStringList& Messages, TListeErreurs* Erreurs,
                       std::vector<int32_t>* LignesSource)
      : FCheminIn(CheminIn), FSource(Source), FGen(Gen), FEcr(Ecr), FRewrite(Rewrite), FReportErrors(ReportErrors),
        FLgCpt(LgCpt), FAttente(Attente), FModeHisto(ModeHisto), FPiecesJointes(PiecesJointes), FMessages(Messages),
        FErreurs(Erreurs), FServices(ServicesGenerique()), FDecoupe(Gen.INT_TYPE_SEP), FLignesSource(LignesSource) {}

  void Executer();

private:
  void TraiterLigne(std::string Ligne, bool Numerote);
  void EcrireLigneGED(const std::string& Journal, const std::string& P16);
  // One line of the IN file, noted as coming from the line being converted.
  void Ecrire(const std::string& Texte) {
    // The number is added after the write, so a write that throws leaves none behind, and the list
    // stays in step with the file.
    FSortie->EcrireLigne(Texte);
    if (FLignesSource != nullptr) FLignesSource->push_back(FNumLigne);
  }
  std::string Champ(int32_t Pos, int32_t Lg) const { return FDecoupe.Champ(Pos, Lg); }
  std::string Restaurer(const std::string& s) const { return RestaurerSeparateur(s, FGen.INT_TYPE_SEP); }

  const std::string FCheminIn, FSource;
  const TEnregIntGen FGen;
  // Not const, unlike the general record: Executer turns off break options that need the sort.
  TEnregIntEcr FEcr;
  const bool FRewrite, FReportErrors;
  const int32_t FLgCpt;
  TAttente* FAttente;
  const int32_t FModeHisto;
  const bool FPiecesJointes;
  TStringList& FMessages;
  TListeErreurs* FErreurs;
  // The messages of the conversion's lines, by the line's number in the file: a sorted file is read in the order
  // of its key, and the lists give them in the order of the file (ListerDansLOrdreDuFichier).
  std::vector<std::pair<int32_t, std::string>> FMessagesLignes, FErreursLignes;
  void ListerDansLOrdreDuFichier();
  const TServicesGenerique& FServices;
  TDecoupeLigne FDecoupe;
  std::unique_ptr<TEcrivainIN> FSortie;

  // Journal, date, currency and piece of the last line that went through the break test. They are
  // empty before the first one, which is how that line is recognised.
  std::string FJnlPrec, FAnneePrec, FMoisPrec, FJourPrec, FDevPrec, FPiecePrec;
  // Answer for the journal in FJnlPrec, kept so that the database is asked only when the journal
  // changes.
  bool FJournalPiece = false;
  // Amounts since the sums were last equal or were restarted; TraiterLigne resets them, not the
  // end of an entry.
  Currency FSommeDebit, FSommeCredit;
  // Set when the sums meet: under the zero-balance break, the next line then opens an entry.
  bool FZeroAtteint = false;
  int32_t FNumLigne = 0;
  // The lines the sort could not read, by number, with their message.
  std::map<int32_t, std::string> FRefusees;
  // A line was refused before its amounts reached the running sums: they cannot come back to zero where the
  // file's entry ends, so until they do, a new day or piece starts a new entry (the entry that lost the line is
  // balanced on the suspense account by the importer, the next ones keep their own bounds).
  bool FSommesIncertaines = false;
  // Tells Executer, after an exception, whether the line's amounts are in the sums. If they are,
  // the sums can still be relied on.
  bool FMontantsAjoutes = false;
  // The piece of the previous line as read. FPiecePrec cannot serve for this: without the piece
  // break it is overwritten with the current piece before the comparison.
  std::string FPieceLuePrec;
  std::string FRepertoirePJ;
  TStringList FPiecesJointesListe;
  std::string FDernierePiecePJ;
  bool FLigneCoupee = false;  // the line being converted is the file's last, cut short
  std::vector<int32_t>* FLignesSource;
};

void TConversionEcritures::ListerDansLOrdreDuFichier() {
  const auto parNumero = [](const auto& A, const auto& B) { return A.first < B.first; };
  std::stable_sort(FMessagesLignes.begin(), FMessagesLignes.end(), parNumero);
  std::stable_sort(FErreursLignes.begin(), FErreursLignes.end(), parNumero);
  for (auto& [numero, texte] : FMessagesLignes) FMessages.push_back(std::move(texte));
  if (FErreurs != nullptr)
    for (auto& [numero, texte] : FErreursLignes) FErreurs->Ajouter(std::move(texte));
  // The texts were moved out above, so emptying the lists keeps a second call from adding blank
  // messages.
  FMessagesLignes.clear();
  FErreursLignes.clear();
}

// Sorts the source if the options ask for it, converts it line by line, then closes the last
// entry. One bad line is caught in the loop; a failure to open or sort a file ends the run.
void TConversionEcritures::Executer() {
  FSortie = std::make_unique<TEcrivainIN>(FCheminIn, !FRewrite);
  if (FRewrite && FLignesSource != nullptr) FLignesSource->clear();
  // Changes the conversion's own copy of the options, and must come before trie and numerote,
  // which are worked out from it.
  if (!FEcr.IE_TRI) {
    if (FEcr.IE_RUPTURE_PIECE)
      FEcr.IE_RUPTURE_PIECE = false;
    else if (FEcr.IE_RUPTURE_SOLD_ZERO)
      FEcr.IE_RUPTURE_SOLD_ZERO = false;
  }
  const bool trie = FEcr.IE_TRI || FEcr.IE_RUPTURE_PIECE || FEcr.IE_RUPTURE_SOLD_ZERO;
  // Tells TraiterLigne to expect a number in front of each line. If it were true for an unnumbered
  // file, the first column would be read as the line number.
  const bool numerote = FEcr.IE_TRI || FEcr.IE_RUPTURE_PIECE;
  // The sort file goes at the end of the run, whichever way it ends.
  struct TNettoyageTri {
    // Declared before the reader's block, so the sort file is closed by the time it is removed. A
    // removal that fails is ignored, since a destructor must not throw while another exception is
    // on its way.
    std::string Fichier;
    ~TNettoyageTri() {
      if (!Fichier.empty()) {
        std::error_code ec;
        std::filesystem::remove(Fichier, ec);
      }
    }
  } nettoyage;
  std::string lu = FSource;
  if (trie) {
    // The name is stored before the sort starts, so a sort that fails halfway also has its file
    // removed.
    nettoyage.Fichier = FServices.FichierTri();
    // With FRefusees given, the sort reports no line itself; each refused line comes back in the
    // reading below with its message.
    TrierFichier(FSource, nettoyage.Fichier, FGen.INT_TYPE_SEP, FGen, FEcr, FReportErrors, FErreurs, &FRefusees);
    lu = nettoyage.Fichier;
  }

  // Attachments are looked for in the source's own folder, listed once and not again for each
  // piece.
  if (FPiecesJointes) {
    FRepertoirePJ = std::filesystem::path(FSource).parent_path().string();
    FPiecesJointesListe = ListerFichiersRepertoire(FRepertoirePJ);
  }

  // Listed however the conversion ends.
  struct TListage {
    TConversionEcritures& Conversion;
    ~TListage() { Conversion.ListerDansLOrdreDuFichier(); }
  } listage{*this};
  {
    TLecteurGenerique lecteur(lu, FGen.INT_FORMAT_WIN);
    std::string ligne;
    // The sort file was written without the header: skipping lines there would lose entries.
    int32_t entete = trie ? 0 : FEcr.IE_ENTETE;
    while (entete > 0 && lecteur.LireLigne(ligne)) --entete;
    std::string precedente;
    while (lecteur.LireLigne(ligne)) {
      // Reset before each line, otherwise the previous line's success would hide a refusal.
      FMontantsAjoutes = false;
      // The sort reported its own cut line already; unsorted, the conversion refuses it in its place.
      FLigneCoupee = !numerote && lecteur.DerniereLigneSansFin() &&
                     LigneCoupee(ligne, precedente, FDecoupe.Separateur(), FDecoupe.LargeurFixe());
      // Copied before the line is moved into TraiterLigne, which leaves it without a usable value.
      if (!Trim(ligne).empty()) precedente = ligne;
      // Marks where this line's messages start, whether they come from the catch below or from the
      // date conversion, which writes to the list itself.
      const size_t avant = FErreurs != nullptr ? FErreurs->Lignes().size() : 0;
      try {
        TraiterLigne(std::move(ligne), numerote);
      } catch (const std::exception& e) {
        SignalerErreurLigne(FReportErrors, FErreurs, FNumLigne, TexteErreur(e));
        // The sums now lack this line's amounts and may not meet where its entry ends;
        // TraiterLigne then also breaks on the day and the piece.
        if (!FMontantsAjoutes) FSommesIncertaines = true;
      }
      // What the line added to the list is listed with its line, in the file's order.
      if (FErreurs != nullptr && FErreurs->Lignes().size() > avant) {
        TStringList& lignes = FErreurs->Lignes();
        for (size_t i = avant; i < lignes.size(); ++i) FErreursLignes.emplace_back(FNumLigne, std::move(lignes[i]));
        // The list goes back to what it held before the line; the messages return to it in file
        // order when listage is destroyed.
        lignes.resize(avant);
      }
    }
  }
  // Closes the last entry, and is written even if no line was converted. It is noted with the
  // number of the last line handled.
  Ecrire("3");
  FSortie->Fermer();
}

// The order matters here: what can refuse the line comes first, then its amounts join the sums,
// then the break test may write "3" and "1", and only then is the line itself written.
void TConversionEcritures::TraiterLigne(std::string Ligne, bool Numerote) {
  const TEnregIntEcr& e = FEcr;
  const bool fixe = FDecoupe.LargeurFixe();
  if (!e.IE_SEP_TXT.empty()) Ligne = ProtegerSeparateurs(Ligne, FGen.INT_TYPE_SEP, e.IE_SEP_TXT);
  Ligne = NeutraliserCaracteres(Ligne, e.IE_CAR_IGNORE);
  // Comes before the number is read, because blank lines may have none. In an unsorted file they
  // are not counted either.
  if (Trim(Ligne).empty()) return;
  if (Numerote) {
    const size_t p = Ligne.find(';');
    // "00042;VE;..." gives 42, and the line goes on as "VE;...".
    FNumLigne = StrToInt(Trim(Ligne.substr(0, p)));
    Ligne = p == std::string::npos ? std::string() : Ligne.substr(p + 1);
  } else {
    ++FNumLigne;
  }
  if (FAttente != nullptr) FAttente->SetTexte(Format("Ligne N° %d", FNumLigne));
  // Throws the message the sort kept. The refused line then follows the path of any other bad
  // line: reported under its number, with the sums marked as uncertain.
  if (const auto refus = FRefusees.find(FNumLigne); Numerote && refus != FRefusees.end())
    throw EConvertError(refus->second);
  if (ContientCRIsole(Ligne)) throw EConvertError(MessageCRIsole);
  if (FLigneCoupee) throw EConvertError(MessageLigneCoupee);
  if (FGen.INT_FORMAT_WIN) Ligne = RemplacerFF(Ligne);
  FDecoupe.Definir(Ligne);

  // Fields.
  const std::string journal = CodeJournalIN(fixe ? Champ(e.IE_JNL_POS, e.IE_JNL_LG) : Restaurer(Champ(e.IE_JNL_POS, e.IE_JNL_LG)));
  std::string annee, mois, jour, anneeEch, moisEch, jourEch;
  // A date in a single column is split by its format. A fixed-width file never comes here: its
  // year, month and day are always read as three ranges.
  if (!fixe && e.IE_ANNEE_POS != 0 && e.IE_MOIS_POS == 0 && e.IE_JOUR_POS == 0)
    DecomposerDateFormat(e.IE_FORMAT_DATE, Champ(e.IE_ANNEE_POS, e.IE_ANNEE_LG), annee, jour, mois);
  else {
    annee = Champ(e.IE_ANNEE_POS, e.IE_ANNEE_LG);
    mois = Champ(e.IE_MOIS_POS, e.IE_MOIS_LG);
    jour = Champ(e.IE_JOUR_POS, e.IE_JOUR_LG);
  }
  // The due date follows the same rule with a format of its own, so the two dates may be laid out
  // differently.
  if (!fixe && e.IE_ANNEE_ECH_POS != 0 && e.IE_MOIS_ECH_POS == 0 && e.IE_JOUR_ECH_POS == 0)
    DecomposerDateFormat(e.IE_FORMAT_DATE_ECH, Champ(e.IE_ANNEE_ECH_POS, e.IE_ANNEE_ECH_LG), anneeEch, jourEch, moisEch);
  else {
    anneeEch = Champ(e.IE_ANNEE_ECH_POS, e.IE_ANNEE_ECH_LG);
    moisEch = Champ(e.IE_MOIS_ECH_POS, e.IE_MOIS_ECH_LG);
    jourEch = Champ(e.IE_JOUR_ECH_POS, e.IE_JOUR_ECH_LG);
  }
  const std::string valeurDebit = e.IE_DC_VAL;
  const std::string codeLu = Trim(Champ(e.IE_DC_POS, e.IE_DC_LG));
  std::string debit = Trim(Champ(e.IE_DEB_POS, e.IE_DEB_LG));
  std::string credit = Trim(Champ(e.IE_CRE_POS, e.IE_CRE_LG));
  const std::string compteLu = Champ(e.IE_CPT_POS, e.IE_CPT_LG);
  const std::string auxClient = Trim(Champ(e.IE_AUX_CLI_POS, e.IE_AUX_CLI_LG));
  const std::string auxFournisseur = Trim(Champ(e.IE_AUX_FOUR_POS, e.IE_AUX_FOUR_LG));
  const std::string prefClient = Trim(e.IE_AUX_CLI_RADICAL);
  const std::string prefFournisseur = Trim(e.IE_AUX_FOUR_RADICAL);
  const std::string intituleLu = Restaurer(Champ(e.IE_LIB_CPT_POS, e.IE_LIB_CPT_LG));
  const std::string intitule = Trim(intituleLu);
  // Left empty for a fixed-width file; INT_INT still carries the title.
  const std::string intitule50 = fixe ? std::string() : intituleLu;
  const std::string libelle = Restaurer(Champ(e.IE_INT_POS, e.IE_INT_LG));
  const std::string pieceLue = Restaurer(Champ(e.IE_PIECE_POS, e.IE_PIECE_LG));
  const std::string facture = Restaurer(Champ(e.IE_FACTURE_POS, e.IE_FACTURE_LG));
  const std::string lettrage = CodeSur5(Restaurer(Champ(e.IE_LET_POS, e.IE_LET_LG)), true);
  const std::string libre1 = Restaurer(Champ(e.IE_SAISIELIBRE1_POS, e.IE_SAISIELIBRE1_LG));
  const std::string libre2 = Restaurer(Champ(e.IE_SAISIELIBRE2_POS, e.IE_SAISIELIBRE2_LG));
  const std::string libelleAna = Restaurer(Champ(e.IE_LIB_ANA_POS, e.IE_LIB_ANA_LG));
  // One upper-case character. A separated file without a currency column gives a blank, replaced
  // further down by the dossier's currency.
  std::string devise = PremierCaractere(AnsiUpperCase(e.IE_DEV_POS == 0 && !fixe ? std::string(" ") : Champ(e.IE_DEV_POS, e.IE_DEV_LG)));
  const std::string section1 = Trim(Champ(e.IE_SEC1_POS, e.IE_SEC1_LG));
  const std::string section2 = Trim(Champ(e.IE_SEC2_POS, e.IE_SEC2_LG));
  const std::string section3 = Trim(Champ(e.IE_SEC3_POS, e.IE_SEC3_LG));
  std::string taux, quantite, unite, reglement;
  if (fixe) {
    taux = NombreSur12(Champ(e.IE_TAUX_POS, e.IE_TAUX_LG), 5);
    quantite = QuantiteSur12(Champ(e.IE_QTE_POS, e.IE_QTE_LG));
    unite = CodeUnite(Champ(e.IE_QTE_UNITE_POS, e.IE_QTE_UNITE_LG));
    reglement = ModeReglementIN(Champ(e.IE_RGLT_POS, e.IE_RGLT_LG));
  } else {
    // In a separated file, position 0 means no column and each field gets its default: an empty
    // rate, a quantity of "0", no unit, no payment mode.
    taux = NombreSur12(e.IE_TAUX_POS == 0 ? std::string() : AnsiUpperCase(Champ(e.IE_TAUX_POS, e.IE_TAUX_LG)), 5);
    quantite = QuantiteSur12(e.IE_QTE_POS == 0 ? std::string("0") : AnsiUpperCase(Champ(e.IE_QTE_POS, e.IE_QTE_LG)));
    unite = CodeUnite(e.IE_QTE_UNITE_POS == 0 ? std::string() : AnsiUpperCase(Champ(e.IE_QTE_UNITE_POS, e.IE_QTE_UNITE_LG)));
    reglement = ModeReglementIN(e.IE_RGLT_POS == 0 ? std::string() : AnsiUpperCase(Champ(e.IE_RGLT_POS, e.IE_RGLT_LG)));
  }

  // Amounts as read: a text that is no number costs this line, with its message.
  auto preparer = [](const std::string& s) {
    // "1 234.50" becomes "1234,50" before it is cleaned, and an empty amount counts as "0" rather
    // than as an error.
    std::string t = NettoyerMontant(StringReplace(StringReplace(s, ".", ",", rfReplaceAll), " ", "", rfReplaceAll));
    return t.empty() ? std::string("0") : t;
  };
  debit = preparer(debit);
  credit = preparer(credit);
  Currency valDebit, valCredit;
  // This message goes to Messages whatever ReportErrors says. The function returns without
  // throwing, so it must mark the sums as uncertain itself. Both amounts are tested before either
  // is added, so a refused line never leaves one side alone in the sums.
  if (!TryStrToCurr(debit, valDebit)) {
    FMessagesLignes.emplace_back(FNumLigne, Format("Ligne N° %d - Erreur : \"%s\" n'est pas une valeur valable pour un débit.",
                                                   FNumLigne, KELChaine::Tronquer(debit, 40, false)));
    FSommesIncertaines = true;
    return;
  }
  if (!TryStrToCurr(credit, valCredit)) {
    FMessagesLignes.emplace_back(FNumLigne, Format("Ligne N° %d - Erreur : \"%s\" n'est pas une valeur valable pour un crédit.",
                                                   FNumLigne, KELChaine::Tronquer(credit, 40, false)));
    FSommesIncertaines = true;
    return;
  }
  FSommeDebit += valDebit;
  FSommeCredit += valCredit;
  // From here on, an exception no longer makes the sums uncertain.
  FMontantsAjoutes = true;

  if (Trim(devise).empty()) {
    // A line without a currency is in the dossier's own, so a rate read on it is dropped.
    devise = std::string(1, FServices.MonnaieDossier());
    taux.clear();
  }

  std::string typeLigne;
  // The date parts and typeLigne go in by reference and may come back changed. On refusal the line
  // stops here, with its amounts already in the sums and the previous keys untouched.
  if (!ConvertirDateLigne(annee, mois, jour, FNumLigne, FModeHisto, typeLigne, FErreurs,
                          FServices.DebutExercice()))
    return;

  // Makes the piece comparison below always true when pieces do not separate entries.
  if (!e.IE_RUPTURE_PIECE) FPiecePrec = pieceLue;
  // "3" and "03" are the same month, and without this they would open a new entry.
  if (NbCarUtf8(mois) == 1) mois = "0" + mois;

  if (journal != FJnlPrec) FJournalPiece = FServices.EstJournalPiece(SupprimerBlancsFin(journal));

  // The day is left out: an ordinary journal gets one entry per month and currency, while a piece
  // journal also breaks on the day through memeJour.
  const bool memeCle = journal == FJnlPrec && annee == FAnneePrec && mois == FMoisPrec && devise == FDevPrec;
  const bool memeJour = jour == FJourPrec;
  const bool memePiece = FPiecePrec == pieceLue;
  // Decides whether the line stays in the open entry. In a piece journal with the piece break, F1
  // then F2 on the same day gives two entries. There the zero balance separates only lines without
  // a piece number; elsewhere it applies whenever its option is on.
  bool continuer;
  if (!FJournalPiece)
    continuer = e.IE_RUPTURE_SOLD_ZERO ? memeCle && !FZeroAtteint : memeCle;
  else if (!e.IE_RUPTURE_PIECE)
    continuer = e.IE_RUPTURE_SOLD_ZERO ? memeCle && memeJour && !FZeroAtteint : memeCle && memeJour;
  else if (e.IE_RUPTURE_SOLD_ZERO && FPiecePrec.empty())
    continuer = memeCle && memeJour && !FZeroAtteint;
  else
    continuer = memeCle && memeJour && memePiece;
  // No entry is open yet, so there is nothing to close.
  const bool premiere = FJnlPrec.empty() || FAnneePrec.empty() || FMoisPrec.empty() || FJourPrec.empty();
  // Only the zero-balance break relies on the sums, so only it needs this way out when they are
  // uncertain.
  const bool reprise = e.IE_RUPTURE_SOLD_ZERO && FSommesIncertaines && !premiere &&
                       (!memeJour || pieceLue != FPieceLuePrec);
  if (reprise) {
    // The sums start again from this line, the first of a new entry.
    continuer = false;
    // What the sums held of the damaged entry is dropped.
    FSommeDebit = valDebit;
    FSommeCredit = valCredit;
  }

  if (!continuer) {
    // The sums already include this line. If the last entry ended at 100 against 100 they went
    // back to zero, and a debit of 50 now makes them 50 against 0: the old entry is closed with
    // "3" and a new one opened with "1".
    if (!premiere && (FSommeDebit != FSommeCredit || reprise)) {
      Ecrire("3");
      Ecrire("1");
      FZeroAtteint = false;
    } else {
      Ecrire("1");
    }
  }
  // Tested after this line was added, so the line that balances stays in its entry. With 100 of
  // debit, then 60 and 40 of credit, the sums meet on the third line and the fourth opens an
  // entry.
  if (FSommeDebit == FSommeCredit) {
    FZeroAtteint = true;
    FSommesIncertaines = false;
    FSommeDebit = Currency();
    FSommeCredit = Currency();
  }
  // Stored after the break test, which needs the old values. A line refused above never gets here,
  // so the next one is compared with the last accepted line.
  FJnlPrec = journal;
  FAnneePrec = annee;
  FDevPrec = devise;
  FPiecePrec = pieceLue;
  FPieceLuePrec = pieceLue;
  FMoisPrec = mois;
  FJourPrec = jour;

  const std::string dateEcr = DateAAMMJJ(annee, mois, jour);
  const std::string dateEch = DateAAMMJJ(anneeEch, moisEch, jourEch);
  const std::string libelle30 = LibelleSur30(libelle);

  // A client auxiliary wins over a supplier's when the line has both.
  std::string compte = ConvertirCompte(Restaurer(compteLu), FGen.INT_CPT_C_DEB, FGen.INT_CPT_C_FIN, FGen.INT_CPT_F_DEB,
                                       FGen.INT_CPT_F_FIN, prefClient, prefFournisseur,
                                       !auxClient.empty() ? auxClient : auxFournisseur, FGen.INT_SUPPR_ZERO,
                                       FGen.INT_RADICAL);
  if (FLgCpt != -1) compte = AdapterLongueurCompte(compte, FLgCpt);

  // The side, "0" for debit, then 14 characters of amount. The layout chooses the reading: one
  // signed amount, one amount with a code, or two columns.
  std::string montant;
  if (e.IE_DC_POS == 0 && e.IE_CRE_POS == 0)
    montant = KELChaine::EstUnEntierFlottant(Trim(debit)) ? MontantSigneIN(debit, FGen.INT_CENT) : "0" + std::string(14, '0');
  else if (e.IE_DC_POS != 0)
    montant = KELChaine::EstUnEntierFlottant(Trim(debit)) ? MontantSensIN(codeLu, debit, valeurDebit, FGen.INT_CENT)
                                                          : "0" + std::string(14, '0');
  else
    montant = MontantDebitCreditIN(debit, credit, FGen.INT_CENT);
  const std::string sens = montant.substr(0, 1);
  const std::string chiffres = montant.substr(1, 14);

  const std::string p16 = PieceSur16(pieceLue, FGen.INT_TRONCAGE);
  // Both shorter forms are made from the 16-character one, not from the text read, so the three
  // piece fields agree.
  const std::string p8 = PieceSur8(p16);
  const std::string p5 = PieceSur5(p16);

  // A zero amount writes no line, but it has already taken part in the break test and may have
  // opened an entry.
  if (EstMontantNul(chiffres)) return;
  if (!ConvertirDateLigne(annee, mois, jour, FNumLigne, FModeHisto, typeLigne, FErreurs, FServices.DebutExercice()))
    return;

  TLigneEcritureGenerique l;
  l.Definir("INT_TYP", typeLigne);
  l.Definir("INT_JL", "00");
  l.Definir("INT_DAT", dateEcr);
  l.Definir("INT_PIE", p5);
  l.Definir("INT_LIB", libelle30);
  l.Definir("INT_CPT", compte);
  l.Definir("INT_DC", sens);
  // The first 12 characters of the amount; INT_LONG_MT carries all 14.
  l.Definir("INT_MT", chiffres.substr(0, 12));
  l.Definir("INT_ECH", dateEch);
  l.Definir("INT_REG", reglement);
  l.Definir("INT_ANO", "0");
  l.Definir("INT_ANC", "0");
  l.Definir("INT_INT", intitule);
  l.Definir("INT_JAL", journal);
  l.Definir("INT_DEVISE", devise);
  l.Definir("INT_ANCIEN", "0000");
  l.Definir("INT_RAPDOR", "000000");
  l.Definir("INT_PIE2", p8);
  l.Definir("INT_DAAID", "0000000000");
  l.Definir("INT_QTE", quantite);
  l.Definir("INT_TAUX", taux);
  l.Definir("INT_PIE3", p16);
  l.Definir("INT_LIB2", libelle);
  l.Definir("INT_UNI", unite);
  l.Definir("INT_FACT", facture);
  l.Definir("INT_LET_CODE", lettrage);
  l.Definir("INT_INT_50", intitule50);
  l.Definir("INT_LIBRE_1", libre1);
  l.Definir("INT_LIBRE_2", libre2);
  l.Definir("INT_LONG_MT", chiffres);
  Ecrire(l.Texte());

  // Comes right after the entry line the attachment belongs to, and before its analytic line.
  if (FPiecesJointes) EcrireLigneGED(journal, p16);

  // The first section decides: with it empty, no analytic line is written even if the two others
  // are filled.
  if (!section1.empty()) {
    TLigneEcritureGenerique a;
    a.Definir("INT_TYP", typeLigne);
    a.Definir("INT_JL", "00");
    a.Definir("INT_DAT", "0");
    // The analytic line has "X" in place of an account and repeats the side, amount and quantity
    // of the entry line above it.
    a.Definir("INT_CPT", "X");
    a.Definir("INT_DC", sens);
    a.Definir("INT_MT", chiffres.substr(0, 12));
    a.Definir("INT_ECH", "000000");
    a.Definir("INT_REG", reglement);
    a.Definir("INT_ANO", "0");
    a.Definir("INT_ANC", "0");
    a.Definir("INT_ANCIEN", "0000");
    a.Definir("INT_RAPDOR", "000000");
    a.Definir("INT_LIBANA", LibelleSur64(libelleAna));
    a.Definir("INT_DAAID", "0000000000");
    a.Definir("INT_QTE", quantite);
    a.Definir("INT_LONG_ANA1", CodeSection20(section1));
    a.Definir("INT_LONG_ANA2", CodeSection20(section2));
    a.Definir("INT_LONG_ANA3", CodeSection20(section3));
    a.Definir("INT_TAUX", taux);
    a.Definir("INT_UNI", unite);
    a.Definir("INT_FACT", facture);
    a.Definir("INT_LET_CODE", lettrage);
    a.Definir("INT_INT_50", intitule50);
    a.Definir("INT_LIBRE_1", libre1);
    a.Definir("INT_LIBRE_2", libre2);
    a.Definir("INT_LONG_MT", chiffres);
    Ecrire(a.Texte());
  }
}

// Looks for a file named after the piece, whatever its case or extension, and writes a line with
// its path.
void TConversionEcritures::EcrireLigneGED(const std::string& Journal, const std::string& P16) {
  const std::string piece = Trim(P16);
  // The lines of one piece usually follow each other, and only the first gets the attachment. A
  // piece that comes back after another one is attached again.
  if (piece.empty() || piece == FDernierePiecePJ) return;
  // Stored before the search, so a piece without a file is not searched again at its next line.
  FDernierePiecePJ = piece;
  const std::string cle = AnsiUpperCase(piece);
  for (const std::string& entree : FPiecesJointesListe) {
    const size_t egal = entree.find('=');
    // The name is what stands before the first "="; the rest, with its dot, is the extension added
    // to the path below.
    if (AnsiUpperCase(entree.substr(0, egal)) != cle) continue;
    std::string type = FServices.TypeJournal(SupprimerBlancsFin(Journal));
    // An unknown type is handled like any type other than "P" and gives "L".
    if (type.empty()) type = "B";
    TLigneIN g(litG);
    g.ValoriserChamp("ING_EL", type == "P" ? "E" : "L");
    g.ValoriserChamp("ING_PIECE", (std::filesystem::path(FRepertoirePJ) / (piece + entree.substr(egal + 1))).string());
    Ecrire(g.ValeurLigne());
    // The first match ends the search: of two files with the same name and different extensions,
    // only one is attached.
    return;
  }
}

}  // namespace

void ConvertirEcrituresIN(const std::string& CheminIn, const std::string& Source, TEnregIntGen EnregIntGen,
                          TEnregIntEcr EnregIntEcr, bool Rewrite, bool ReportErrors, int32_t LgCpt,
                          TAttente* Attente, int32_t ModeHisto, bool PiecesJointes, TStringList& Messages,
                          TListeErreurs* Erreurs, std::vector<int32_t>* LignesSource) {
  // Messages and the lists are held by reference or pointer and filled during Executer, so they
  // must live until it returns.
  TConversionEcritures conversion(CheminIn, Source, EnregIntGen, EnregIntEcr, Rewrite, ReportErrors, LgCpt, Attente,
                                  ModeHisto, PiecesJointes, Messages, Erreurs, LignesSource);
  conversion.Executer();
}

void ConvertirEcrituresINReprise(const std::string& CheminIn, const std::string& Source, TEnregIntGen EnregIntGen,
                                 TEnregIntEcr EnregIntEcr, bool Rewrite, bool ReportErrors, int32_t LgCpt,
                                 TAttente* Attente, bool HistoriqueRepris, bool PiecesJointes,
                                 TStringList& Messages, TListeErreurs* Erreurs, std::vector<int32_t>* LignesSource) {
  // Only translates the flag into a mode: mhHistorique when the history was taken over, mhRedater
  // otherwise. The mode reaches ConvertirDateLigne, which settles each line's date and type.
  ConvertirEcrituresIN(CheminIn, Source, std::move(EnregIntGen), std::move(EnregIntEcr), Rewrite, ReportErrors, LgCpt,
                       Attente, HistoriqueRepris ? mhHistorique : mhRedater, PiecesJointes, Messages, Erreurs,
                       LignesSource);
}

}  // namespace kel
